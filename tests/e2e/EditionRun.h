#pragma once

#include "tests/e2e/ProcessSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A run folder on the built pack whose edition ("lang") reads the configuration from the
// given text instead of the pack's "xml/config.xml"; name tells folders apart.
inline std::filesystem::path EditionRunFolder(const Scratch& scratch, const std::string& name, const std::string& config)
{
    namespace fs = std::filesystem;
    const fs::path run = scratch.folder / ("run_" + name);
    const fs::path edition = run / "Resources/xml/editions/lang";
    fs::create_directories(edition);
    fs::create_symlink(fs::path(XAL_RUN_DIR) / "game.pack", run / "game.pack");
    std::ofstream(run / "Resources/edition.xml")
        << R"(<edition><element id="edition" type="string" value="lang"/></edition>)";
    std::ofstream(edition / "resources_map.xml")
        << R"(<resources><resource path="xml/config.xml" real_path="xml/editions/lang/config.xml"/></resources>)";
    std::ofstream(edition / "config.xml") << config;
    return run;
}

// A run folder on the built pack that plays in the given language.
inline std::filesystem::path LocaleRunFolder(const Scratch& scratch, const std::string& locale)
{
    return EditionRunFolder(scratch, locale, "<config><element id=\"locale\" type=\"string\" value=\"" + locale + "\"/></config>");
}

} // namespace testsupport
