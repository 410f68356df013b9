/*
 * Evaluates arithmetic text with numbers, the four operators and parentheses. The constructor
 * reads the text once from left to right and builds a binary tree, fetching tokens one at a time;
 * result() then computes the tree from the leaves up. Malformed text raises no error: reading
 * stops and what was built so far is evaluated, with missing operands as 0. truncateResult turns
 * such a float into an int for callers that need whole numbers.
 */
#include "cscommon/formula/FormulaBinTree.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace cscommon {
namespace {

// Limits that keep a hostile text from exhausting the stack (parsing, evaluating and freeing are recursive).
// Real formulas are a few dozen tokens deep at most.
constexpr int kMaxGroupDepth = 32;
// Counted over the whole text, groups included. It also bounds the tree's depth, since a run of
// plus signs nests one level per sign.
constexpr int kMaxTokens = 2048;
// Fraction digits past this many no longer change a float, and more would overflow the divisor.
constexpr int kMaxFractionDigits = 18;

} // namespace

// Nested create() calls share the cursor and the token count, so an outer group continues where
// the inner one stopped.
struct FormulaBinTree::Parser {
    const char* cursor;
    const char* end;
    int tokens = 0;

    // Builds one group and returns its root, null for an empty one. In "1+2*3" the sum takes 1 and
    // 2, then the product takes over the 2 as its left operand and becomes the sum's right side; 3
    // fills the product, giving 7.
    std::unique_ptr<node> create(int depth) {
        std::unique_ptr<node> root;
        int previous = TokNumber;
        while (cursor < end && *cursor != '\0') {
            if (++tokens > kMaxTokens) return root;
            float number = 0;
            const int t = getToken(cursor, end, number);
            if (t == TokNumber || t == TokOpen) {
                std::unique_ptr<node> operand;
                if (t == TokNumber) {
                    operand = std::make_unique<node>();
                    operand->value = number;
                } else if (depth >= kMaxGroupDepth) {
                    cursor = end; // too deep to be a formula: stop reading here
                    return root;
                } else {
                    operand = create(depth + 1);
                }
                if (!root) {
                    root = std::move(operand);
                } else if (!root->right) {
                    root->right = std::move(operand);
                } else {
                    // The root already has its right side, so the operand belongs to the operator
                    // placed there, like the 3 in "1+2*3".
                    root->right->right = std::move(operand);
                }
            } else if (t == TokAdd || t == TokSub) {
                auto op = std::make_unique<node>();
                op->kind = t;
                // The tree so far becomes the left operand, so "1+2-3" groups as (1+2)-3. A
                // leading minus finds no tree and works as 0 minus the number.
                op->left = std::move(root);
                root = std::move(op);
            } else if (t == TokMul || t == TokDiv) {
                auto op = std::make_unique<node>();
                op->kind = t;
                const bool wholeTree = !root || root->kind == Number || root->kind == Mul ||
                                       root->kind == Div || previous == TokOpen;
                if (wholeTree) {
                    op->left = std::move(root);
                    root = std::move(op);
                } else {
                    op->left = std::move(root->right);
                    root->right = std::move(op);
                }
            } else {
                return root; // ")" closes a group; anything else ends the parse
            }
            previous = t;
        }
        return root;
    }
};

// The text is needed only during construction, as the nodes keep numbers and not views.
FormulaBinTree::FormulaBinTree(std::string_view text) {
    Parser parser{text.data(), text.data() + text.size()};
    _root = parser.create(0);
}

FormulaBinTree::~FormulaBinTree() {
    deleteNode(_root);
}

void FormulaBinTree::deleteNode(std::unique_ptr<node>& n) {
    if (!n) return;
    deleteNode(n->left);
    deleteNode(n->right);
    n.reset();
}

float FormulaBinTree::result() {
    return _root ? result(_root.get()) : 0.f;
}

// Moves the cursor past the token it returns and writes number only for TokNumber. Spaces are
// skipped; a tab or an unknown character yields TokEnd.
int FormulaBinTree::getToken(const char*& cursor, const char* end, float& number) {
    while (cursor < end && *cursor == ' ')
        ++cursor;
    if (cursor >= end || *cursor == '\0') return TokEnd;
    const char c = *cursor;
    // A number must begin with a digit, so ".5" is not read as one.
    if (c >= '0' && c <= '9') {
        float whole = 0;
        float fraction = 0;
        std::int64_t divisor = 1;
        int fractionDigits = 0;
        bool point = false;
        while (cursor < end && ((*cursor >= '0' && *cursor <= '9') || *cursor == '.')) {
            const char d = *cursor++;
            if (d == '.') {
                point = true;
            } else if (!point) {
                // 48 is the code of '0'. For "12" the steps are 49 - 48 = 1, then 10 + 50 - 48 =
                // 12.
                whole = (whole * 10 + static_cast<float>(d)) - 48;
            } else if (fractionDigits < kMaxFractionDigits) {
                fraction = (fraction * 10 + static_cast<float>(d)) - 48;
                divisor *= 10;
                ++fractionDigits;
            }
        }
        // "2.75" arrives as whole 2, fraction 75 and divisor 100.
        number = point ? whole + fraction / static_cast<float>(divisor) : whole;
        return TokNumber;
    }
    ++cursor;
    switch (c) {
    case '(':
        return TokOpen;
    case ')':
        return TokClose;
    case '*':
        return TokMul;
    case '+':
        return TokAdd;
    case '-':
        return TokSub;
    case '/':
        return TokDiv;
    default:
        return TokEnd;
    }
}

// Operator nodes store their result in value, but their operands stay, so evaluating again gives
// the same answer.
float FormulaBinTree::result(node* n) {
    if (!n) return 0.f; // a missing operand
    if (n->kind == Number) return n->value;
    const float l = result(n->left.get());
    const float r = result(n->right.get());
    switch (n->kind) {
    case Add:
        n->value = l + r;
        break;
    case Sub:
        n->value = l - r;
        break;
    case Mul:
        n->value = l * r;
        break;
    case Div:
        // Dividing by zero gives infinity or NaN rather than an error; truncateResult maps both to
        // 0.
        n->value = l / r;
        break;
    default:
        n->value = 0;
        break;
    }
    return n->value;
}

float evaluateFormula(std::string_view text) {
    FormulaBinTree tree(text);
    return tree.result();
}

// Cuts toward zero, so -3.9 becomes -3. Converting a float outside the int range is undefined,
// hence the limits first; INT_MAX rounds up to 2147483648 as a float, so the >= catches the first
// value that does not fit.
int truncateResult(float value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace cscommon
