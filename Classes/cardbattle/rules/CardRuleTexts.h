#pragma once

#include <map>
#include <string>

// What the player reads of the card rules: the name and description of every skill and buff, the short
// mark on a state's icon, and whether the state harms its holder.
class CardRuleTexts {
public:
    static CardRuleTexts* getInstance();
    static void destroy();

    bool initWithXMLFile(const std::string& path);
    std::string name(const std::string& id) const;
    std::string desc(const std::string& id) const;
    std::string mark(const std::string& id) const;
    bool harmful(const std::string& id) const;

private:
    struct Entry {
        std::string name, desc, mark;
        bool harmful = false;
    };
    std::map<std::string, Entry> _entries;
};
