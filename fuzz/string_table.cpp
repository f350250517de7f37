// Feeds arbitrary bytes as the string table: parsed like every XML document, read into
// the localisation, then every text of the document is looked up as a key in every
// language it names.
#include "Engine/text/Localization.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Xal::CLocalization texts;
    texts.LoadTable(document.document_element());

    std::vector<std::string> words;
    struct Collector : pugi::xml_tree_walker {
        std::vector<std::string>* out;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out->push_back(node.value());
            return out->size() < 64;
        }
    } collector;
    collector.out = &words;
    document.traverse(collector);
    words.push_back("");
    words.push_back("en");
    for (const std::string& locale : words) {
        texts.SetLocale(locale);
        for (const std::string& key : words) {
            const std::u16string& text = texts.GetText(key);
            if (text.size() > size * 2 + 16) __builtin_trap(); // a text can only come from the input
        }
    }
    return 0;
}
