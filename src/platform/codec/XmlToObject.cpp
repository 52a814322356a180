/*
 * Parses XML with pugixml and rebuilds it as a JSON tree. decode checks the size, the parse result
 * and the top-level nodes, then hands the root to a Converter, which recurses through the child
 * elements. Attributes, children and mixed text all enter an object through addMember, so one rule
 * for repeated names covers them all. Failures come back as a Result with a message, and a partly
 * built tree is discarded.
 */
#include "platform/codec/XmlToObject.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace platform::codec {
namespace {

// Returns a view into the argument, so the result is valid only as long as the caller's text. Text
// of nothing but white space gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A filter on characters, not a check of the number's form: "1-2" and "e" pass here and are turned
// down later, when from_chars does not consume the whole text.
bool looksNumeric(std::string_view text) {
    // Only plain decimal forms; "inf", "nan" and hexadecimal stay texts.
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    return true;
}

// Trims in both modes. In Typed mode it tries boolean, then integer, then real, and whatever fits
// none of them stays a string.
nlohmann::json scalar(std::string_view raw, XmlScalars scalars) {
    const std::string_view text = trim(raw);
    if (scalars == XmlScalars::Typed) {
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
        if (looksNumeric(text)) {
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            // from_chars accepts a leading minus but not a leading plus, so the plus is stepped
            // over; "+5" gives 5.
            if (*begin == '+') {
                ++begin;
            }
            std::int64_t integer = 0;
            auto [intEnd, intError] = std::from_chars(begin, end, integer);
            // The whole text must be consumed. "12.5" stops at the point and goes on to the real
            // conversion, as does an integer too large for 64 bits, which then becomes a double.
            if (intError == std::errc() && intEnd == end) {
                return integer;
            }
            double real = 0;
            auto [realEnd, realError] = std::from_chars(begin, end, real);
            // A number beyond the range of double, such as "1e999", reports an error here and
            // stays text.
            if (realError == std::errc() && realEnd == end && std::isfinite(real)) {
                return real;
            }
        }
    }
    return std::string(text);
}

// The first value of a name is stored plain, the second turns the member into a list of both, and
// later ones are appended: a, b, c gives "a", then ["a","b"], then ["a","b","c"]. Converted values
// are scalars or objects, never lists, so a list found here can only come from earlier repetition.
void addMember(nlohmann::json& object, const std::string& name, nlohmann::json value) {
    auto found = object.find(name);
    if (found == object.end()) {
        object.emplace(name, std::move(value));
        return;
    }
    if (!found->is_array()) {
        nlohmann::json list = nlohmann::json::array();
        list.push_back(std::move(*found));
        *found = std::move(list);
    }
    found->push_back(std::move(value));
}

class Converter {
public:
    Converter(XmlScalars scalars, int maxDepth) : scalars_(scalars), maxDepth_(maxDepth) {}

    // Returns false with error_ set when the nesting is too deep, and each outer call passes that
    // straight up; out may then be half filled. As an example, <a x="1">hi<b/></a> in Texts mode
    // gives x "1", b "" and value "hi".
    bool convert(const pugi::xml_node& element, int depth, nlohmann::json& out) {
        if (depth > maxDepth_) {
            error_ = "XML nesting exceeds the limit of " + std::to_string(maxDepth_);
            return false;
        }
        // This first pass joins all direct text and CDATA pieces, even those separated by child
        // elements, and finds out whether the element needs an object at all.
        std::string text;
        bool hasStructure = element.first_attribute() != nullptr;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element) {
                hasStructure = true;
            } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
        }
        if (!hasStructure) {
            out = scalar(text, scalars_);
            return true;
        }
        out = nlohmann::json::object();
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            addMember(out, attribute.name(), scalar(attribute.value(), scalars_));
        }
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            nlohmann::json value;
            if (!convert(child, depth + 1, value)) {
                return false;
            }
            addMember(out, child.name(), std::move(value));
        }
        // Added last, so if an attribute or child already uses this name the text joins it at the
        // end of a list: <a value="1">2</a> gives ["1","2"]. Text of only white space, such as
        // indentation between children, adds no member.
        if (!trim(text).empty()) {
            addMember(out, XmlToObject::TEXT_MEMBER, scalar(text, scalars_));
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    XmlScalars scalars_;
    int maxDepth_;
    std::string error_;
};

}  // namespace

Result<nlohmann::json> XmlToObject::decode(std::string_view xml, XmlScalars scalars,
                                           const XmlLimits& limits) {
    if (xml.size() > limits.maxBytes) {
        return Result<nlohmann::json>::failure("XML text of " + std::to_string(xml.size()) +
                                               " bytes exceeds the limit of " +
                                               std::to_string(limits.maxBytes));
    }
    // Owns every node, so the node handles below are valid only while it lives; the JSON result
    // holds its own copies of the strings.
    pugi::xml_document document;
    // parse_doctype keeps a DOCTYPE as a node so that it can be refused below;
    // pugixml never reads external entities and expands only the predefined
    // ones and character references.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        return Result<nlohmann::json>::failure(std::string("XML parse error at offset ") +
                                               std::to_string(parsed.offset) + ": " +
                                               parsed.description());
    }
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype) {
            return Result<nlohmann::json>::failure("XML document with a DOCTYPE refused");
        }
        if (node.type() == pugi::node_element) {
            // pugixml accepts several top-level elements, so a second root has to be caught here.
            if (root) {
                return Result<nlohmann::json>::failure("XML document has more than one root");
            }
            root = node;
        }
    }
    if (!root) {
        return Result<nlohmann::json>::failure("XML document has no root element");
    }
    Converter converter(scalars, limits.maxDepth);
    nlohmann::json out;
    // The root counts as depth 1, so a limit of 64 allows 64 levels of elements and refuses the
    // 65th.
    if (!converter.convert(root, 1, out)) {
        return Result<nlohmann::json>::failure(converter.error());
    }
    return Result<nlohmann::json>::success(std::move(out));
}

}  // namespace platform::codec
