/*
 * Turns an XML descriptor and its picture into a map of named sub-textures, and answers lookups by
 * name or prefix from it. parse is all or nothing: the first bad entry drops the whole atlas, so
 * callers never see a partly filled one. Each descriptor function parses the text anew through
 * loadDocument, which applies the size limit before pugixml sees the text.
 */
#include "platform/assets/TextureAtlas.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/debug/Log.h"

namespace platform::assets {

namespace {

constexpr std::string_view MODULE = "assets";

// A missing optional attribute returns true and leaves out untouched, so the caller's default
// stands. One that is present but malformed fails even when optional.
bool readNumber(const pugi::xml_node& node, const char* name, float& out, bool required) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return !required;
    }
    // Strict: the whole text must be a number ("12", "-3.5"), unlike strtod.
    std::string_view text = attribute.value();
    // std::from_chars does not skip leading blanks, so " 12 " is trimmed by hand; only spaces are
    // removed.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    double value = NAN;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the text's end refuses "12px", where parsing stops after the 2.
    // from_chars also reads "inf" and "nan", hence the finite test. Magnitudes up to 1e6 inclusive
    // pass.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > 1e6) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool loadDocument(pugi::xml_document& document, std::string_view xml) {
    if (xml.size() > TextureAtlas::MAX_XML_BYTES) {
        return false;
    }
    // No DOCTYPE processing: pugixml never fetches or expands external entities.
    return document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype)
               .status == pugi::status_ok;
}

}  // namespace

bool TextureAtlas::isAtlasDescriptor(std::string_view xml) {
    pugi::xml_document document;
    return loadDocument(document, xml) && document.child("TextureAtlas");
}

std::string TextureAtlas::imagePathOf(std::string_view xml) {
    pugi::xml_document document;
    if (!loadDocument(document, xml)) {
        return {};
    }
    // pugixml returns null handles for a missing element or attribute, and as_string turns those
    // into "", so no checks are needed in between.
    return document.child("TextureAtlas").attribute("imagePath").as_string();
}

std::optional<TextureAtlas> TextureAtlas::parse(gpu::Texture texture, std::string_view xml) {
    // loadDocument tests this as well; testing it here first lets the log tell an oversized text
    // from a malformed one.
    if (xml.size() > MAX_XML_BYTES) {
        debug::Log::warn(MODULE, "atlas descriptor refused: larger than the limit");
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!loadDocument(document, xml)) {
        debug::Log::warn(MODULE, "atlas descriptor refused: not well-formed XML");
        return std::nullopt;
    }
    pugi::xml_node root = document.child("TextureAtlas");
    if (!root) {
        debug::Log::warn(MODULE, "atlas descriptor refused: no TextureAtlas element");
        return std::nullopt;
    }
    TextureAtlas atlas(texture);
    // The limits are the size of the texture's own region, so entry coordinates count from that
    // region's top left corner.
    float textureWidth = texture.region().width;
    float textureHeight = texture.region().height;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        if (atlas.size() >= MAX_SUBTEXTURES) {
            debug::Log::warn(MODULE, "atlas descriptor refused: too many SubTexture entries");
            return std::nullopt;
        }
        std::string name = sub.attribute("name").as_string();
        gpu::Rectangle region;
        if (name.empty() || name.size() > 256 || !readNumber(sub, "x", region.x, true) ||
            !readNumber(sub, "y", region.y, true) ||
            !readNumber(sub, "width", region.width, true) ||
            !readNumber(sub, "height", region.height, true)) {
            debug::Log::warn(MODULE,
                             "atlas descriptor refused: a SubTexture lacks name, x, y, "
                             "width or height");
            return std::nullopt;
        }
        // Touching the edge is allowed: in a picture 256 wide, x 200 with width 56 ends at 256 and
        // passes, while width 57 is refused. Zero sizes pass too.
        if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
            region.right() > textureWidth || region.bottom() > textureHeight) {
            debug::Log::warn(MODULE, "atlas descriptor refused: SubTexture \"" + name +
                                         "\" lies outside its picture");
            return std::nullopt;
        }
        std::optional<gpu::Rectangle> frame;
        // One frame attribute is enough to create a frame. With none, frame stays empty and
        // addRegion receives nullopt.
        if (sub.attribute("frameWidth") || sub.attribute("frameHeight") ||
            sub.attribute("frameX") || sub.attribute("frameY")) {
            // Starts as the region's own size at offset 0, so absent attributes keep these values:
            // a 30 by 40 region with only frameX="-5" gets the frame -5, 0, 30, 40. Offsets may be
            // negative, sizes may not.
            gpu::Rectangle f{0, 0, region.width, region.height};
            if (!readNumber(sub, "frameX", f.x, false) || !readNumber(sub, "frameY", f.y, false) ||
                !readNumber(sub, "frameWidth", f.width, false) ||
                !readNumber(sub, "frameHeight", f.height, false) || f.width < 0 || f.height < 0) {
                debug::Log::warn(MODULE, "atlas descriptor refused: bad frame of \"" + name + "\"");
                return std::nullopt;
            }
            frame = f;
        }
        atlas.addRegion(name, region, frame);
    }
    return atlas;
}

// A repeated name replaces the earlier sub-texture, so size() counts distinct names. The region is
// passed on as given; parse checks it against the picture before calling.
void TextureAtlas::addRegion(const std::string& name, gpu::Rectangle region,
                             std::optional<gpu::Rectangle> frame) {
    textures_[name] = texture_.subTexture(region, frame);
}

std::optional<gpu::Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<gpu::Texture> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<gpu::Texture> out;
    // lower_bound finds the first name not sorting before the prefix, and names sharing it follow
    // directly, so the walk can stop at the first mismatch. For "Red", "Red0000" is taken and
    // "Ree" ends it. An empty prefix matches every name.
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        out.push_back(it->second);
    }
    return out;
}

// Walks the same range as getTextures, so for an equal prefix the two results line up index by
// index.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        out.push_back(it->first);
    }
    return out;
}

}  // namespace platform::assets
