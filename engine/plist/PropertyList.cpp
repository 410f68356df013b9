/*
 * Turns XML property lists into PlistValue trees and back, using tinyxml2 documents that live only
 * for the duration of one call. Reading recurses through readElement and writing through
 * writeValue, and both rely on a dictionary being a flat run of key elements, each followed by its
 * value. Problems in the input surface as None or empty containers.
 */
#include "engine/plist/PropertyList.h"

#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cstring>

namespace eng {
namespace {

// Property lists nest only as deep as their authors write them; a hostile file cannot exhaust the stack.
constexpr int MaxDepth = 64;

PlistValue readElement(const tinyxml2::XMLElement* e, int depth) {
    // The top value has depth 0, so depths 0 to 64 are read and anything deeper becomes None. A
    // null element comes from a plist with nothing inside.
    if (!e || depth > MaxDepth) return {};
    const char* name = e->Name();
    const char* text = e->GetText() ? e->GetText() : "";
    if (std::strcmp(name, "dict") == 0) {
        PlistDict dict;
        for (const auto* key = e->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
            // The value is whatever element follows the key. If that is another key, this one maps
            // to None and the loop still reads the next. A last key without a value is left out.
            const auto* value = key->NextSiblingElement();
            if (!value) break;
            // A repeated key keeps its last value.
            dict.insert_or_assign(key->GetText() ? key->GetText() : "", readElement(value, depth + 1));
        }
        return dict;
    }
    if (std::strcmp(name, "array") == 0) {
        PlistArray array;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            array.push_back(readElement(c, depth + 1));
        return array;
    }
    if (std::strcmp(name, "integer") == 0) return parseInt(text);
    if (std::strcmp(name, "real") == 0) return parseDouble(text);
    if (std::strcmp(name, "string") == 0) return std::string(text);
    if (std::strcmp(name, "true") == 0) return true;
    if (std::strcmp(name, "false") == 0) return false;
    return {};
}

void writeValue(tinyxml2::XMLDocument& doc, tinyxml2::XMLNode* parent, const PlistValue& v) {
    using Kind = PlistValue::Kind;
    tinyxml2::XMLElement* e = nullptr;
    switch (v.kind()) {
    case Kind::Dict:
        e = doc.NewElement("dict");
        for (const auto& [key, member] : v.asDict()) {
            auto* k = doc.NewElement("key");
            k->SetText(key.c_str());
            e->InsertEndChild(k);
            // Must come straight after inserting the key, since readElement pairs them by
            // position.
            writeValue(doc, e, member);
        }
        break;
    case Kind::Array:
        e = doc.NewElement("array");
        for (const auto& member : v.asArray())
            writeValue(doc, e, member);
        break;
    case Kind::Integer:
        e = doc.NewElement("integer");
        e->SetText(v.asString().c_str());
        break;
    case Kind::Real:
        e = doc.NewElement("real");
        e->SetText(v.asString().c_str());
        break;
    case Kind::Boolean:
        e = doc.NewElement(v.asBool() ? "true" : "false");
        break;
    default:
        // None lands here too and is written as an empty string element, so it reads back as text,
        // not as None.
        e = doc.NewElement("string");
        e->SetText(v.asString().c_str());
        break;
    }
    parent->InsertEndChild(e);
}

} // namespace

PlistValue PropertyList::parse(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (xml.empty() || doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return {};
    const auto* root = doc.RootElement();
    if (!root) return {};
    // The plist wrapper is optional: a document whose root is a bare dict reads the same.
    if (std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    return readElement(root, 0);
}

PlistDict PropertyList::readDictFromFile(const std::string& name) {
    // asDict refers into the temporary that parse returns; returning by value copies the map
    // before that temporary dies. A file whose top value is an array gives an empty map.
    return parse(FileUtils::getInstance()->getStringFromFile(name)).asDict();
}

PlistArray PropertyList::readArrayFromFile(const std::string& name) {
    return parse(FileUtils::getInstance()->getStringFromFile(name)).asArray();
}

std::string PropertyList::write(const PlistValue& value) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    auto* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    writeValue(doc, plist, value);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // The text belongs to the printer, so it is copied into the returned string before the printer
    // goes.
    return printer.CStr();
}

} // namespace eng
