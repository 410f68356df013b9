#pragma once
// Arithmetic formulas from the tables (numbers, + - * /, parentheses), parsed into a binary tree and
// evaluated in float, exactly as the game server does it, so that both sides agree on every value.
//
// The grammar is the server's and has one rule of its own: a "*" or "/" right after a parenthesised group
// applies to everything parsed so far, so 2+(3+4)*5 is 45. Parsing stops at the first character outside the
// grammar (an unreplaced variable name, say) and keeps what came before it. The texts come from outside
// data: no text makes the parser or the evaluation crash. A missing operand (-3, 2*-3, 4+, ()) counts as 0.

#include <memory>
#include <string>
#include <string_view>

namespace cscommon {

class FormulaBinTree {
public:
    enum Kind : int {
        Number = 0,
        Add = 1,
        Sub = 2,
        Mul = 3,
        Div = 4
    };
    enum Token : int {
        TokNumber = 0,
        TokAdd = 1,
        TokSub = 2,
        TokMul = 3,
        TokDiv = 4,
        TokOpen = 5,
        TokClose = 6,
        TokEnd = 7, // the end of the text, or any character outside the grammar
    };

    struct node {
        int kind = Number;
        float value = 0;
        std::unique_ptr<node> left;
        std::unique_ptr<node> right;
    };

    explicit FormulaBinTree(std::string_view text);
    ~FormulaBinTree();
    FormulaBinTree(const FormulaBinTree&) = delete;
    FormulaBinTree& operator=(const FormulaBinTree&) = delete;

    // 0 for an empty tree.
    float result();

    // Reads one token at the cursor and moves past it (not past the end).
    static int getToken(const char*& cursor, const char* end, float& number);
    static float result(node* n);
    // Frees a subtree depth first: the left operand, the right operand, then the node.
    static void deleteNode(std::unique_ptr<node>& n);

private:
    struct Parser;
    std::unique_ptr<node> _root;
};

// The value of a formula text.
float evaluateFormula(std::string_view text);

// A float result as a whole number, toward zero; not-a-number and infinities give 0, and values beyond the
// int range stop at its ends.
int truncateResult(float value);

} // namespace cscommon
