/*
 * Turns XML text into a tree of elements that know their file and line, and keeps the files read
 * from the resources in the current engine's state. A load looks there first, and only then finds,
 * reads and parses the file. The pugixml document is copied node by node and goes when the parse
 * ends. The elements point back to their file, which is therefore held by pointer and stays at one
 * address.
 */
#include "engine/markup/MarkupFile.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Strings.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace Praxim {
namespace {

constexpr int DeepestNesting = 100;

struct LoadedFiles {
    Strings::Map<std::unique_ptr<const MarkupFile>> byName;
};

/// Turns the parser's nodes into ours, counting lines as it goes through the text.
class Converter {
public:
    Converter(const MarkupFile& file, std::string_view text) : file(file), text(text) {}

    // Offsets have to come in rising order, as counting goes on from the last one and never back.
    // An offset of -1, for an unknown place, turns into the largest size_t and is clamped to the
    // end of the text.
    MarkupElement At(ptrdiff_t offset) {
        const size_t end = std::clamp<size_t>(offset, counted, text.size());
        line += static_cast<int>(std::count(text.begin() + counted, text.begin() + end, '\n'));
        counted = end;
        return {.file = &file, .line = line};
    }

    MarkupElement Convert(pugi::xml_node node, int depth) {
        MarkupElement element = At(node.offset_debug());
        // The root has depth 0, so depth 100 still passes and 101 fails, before its children are
        // visited.
        if (depth > DeepestNesting) element.Fail("The elements are nested too deeply.");
        element.name = node.name();
        element.text = Strings::Trim(node.child_value());
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // pugixml lets a repeated attribute through, and a lookup would only see the first.
            if (element.Attribute(attribute.name()))
                element.Fail(fmt::format("'{}' is given twice.", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) element.children.push_back(Convert(child, depth + 1));
        }
        return element;
    }

private:
    const MarkupFile& file;
    std::string_view text;
    size_t counted = 0;
    int line = 1;
};

}  // namespace

const std::string* MarkupElement::Attribute(std::string_view attributeName) const {
    const auto found = std::ranges::find(attributes, attributeName, &MarkupAttribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

void MarkupElement::Fail(std::string_view message) const {
    throw MarkupException(fmt::format("{}:{}: {}", file->name, line, message));
}

void MarkupElement::Blame(FunctionRef<void()> action) const {
    try {
        action();
    } catch (const MarkupException&) {
        // A fault that already has a place keeps it, so the innermost element is named. This
        // handler must stand before the general one.
        throw;
    } catch (const std::exception& exception) {
        Fail(exception.what());
    }
}

std::unique_ptr<const MarkupFile> MarkupFile::Parse(std::string name, std::string_view text) {
    auto file = std::make_unique<MarkupFile>(std::move(name));
    Converter converter(*file, text);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) converter.At(result.offset).Fail(result.description());
    file->root = converter.Convert(document.document_element(), 0);
    // The default options drop comments and processing instructions, so a sibling is another
    // element. The line count cannot go back, hence this comes after the conversion.
    if (const pugi::xml_node second = document.document_element().next_sibling()) {
        converter.At(second.offset_debug()).Fail("A file has one root element.");
    }
    return file;
}

const MarkupFile& MarkupFile::Load(std::string_view name) {
    if (const MarkupFile* file = TryLoad(name)) return *file;
    throw IoException(fmt::format("There is no scene or template named '{}'.", name));
}

const MarkupFile* MarkupFile::TryLoad(std::string_view name) {
    auto& files = Engine::Current().State<LoadedFiles>().byName;
    if (const auto known = files.find(name); known != files.end()) return known->second.get();
    const std::string extension = ".xml";
    const auto path = Resources::FindFile(name, {&extension, 1});
    if (!path) return nullptr;
    // A parse that throws stores nothing, so the next call reads the file again.
    return files.emplace(name, Parse(std::string(name) + extension, Files::Read(*path))).first->second.get();
}

}  // namespace Praxim
