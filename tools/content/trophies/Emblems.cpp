/*
 * Builds a trophy medal as one SVG text from fixed tables of emblem drawings, metal shades and
 * field colours. Three names are looked up in the tables, and an unknown one ends the call with an
 * error; otherwise the layers are appended in painting order, since SVG draws later elements over
 * earlier ones. The caller's names only select entries and appear in error messages, so no outside
 * text reaches the SVG and nothing in it needs escaping. The tables are built on first use and
 * never change afterwards.
 */
#include "tools/content/trophies/Emblems.h"

#include <map>

namespace content {

namespace {

// Palette: ink, parchment, woods, gold, greens, greys (see tools/content/README.md).
const std::map<std::string, std::string>& Emblems()
{
    // Adjacent pieces are joined into one string, so a group opened in one piece may be closed in
    // a later one, but every entry must be balanced as a whole. The svg delimiter on the raw
    // strings is needed because the drawings contain a bracket followed by a quote, as in
    // rotate(-35)", which would end a plain raw string. An emblem is placed twice in each trophy,
    // so it must not carry an id, which has to be unique in a document.
    static const std::map<std::string, std::string> emblems = {
        {"wheat",
         R"svg(<path d="M0 20 L0 -18" stroke="#6b4226" stroke-width="2.5"/>)svg"
         R"svg(<g fill="#e8b33a" stroke="#6b4226" stroke-width="1.6">)svg"
         R"svg(<ellipse cx="-5" cy="-14" rx="3.5" ry="6" transform="rotate(-25 -5 -14)"/><ellipse cx="5" cy="-14" rx="3.5" ry="6" transform="rotate(25 5 -14)"/>)svg"
         R"svg(<ellipse cx="-5" cy="-3" rx="3.5" ry="6" transform="rotate(-25 -5 -3)"/><ellipse cx="5" cy="-3" rx="3.5" ry="6" transform="rotate(25 5 -3)"/>)svg"
         R"svg(<ellipse cx="-5" cy="8" rx="3.5" ry="6" transform="rotate(-25 -5 8)"/><ellipse cx="5" cy="8" rx="3.5" ry="6" transform="rotate(25 5 8)"/>)svg"
         R"svg(<ellipse cx="0" cy="-21" rx="3" ry="5"/></g>)svg"},
        {"log",
         R"svg(<rect x="-18" y="-9" width="30" height="18" rx="3" fill="#8f5a32" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<path d="M-15 -3 H8 M-13 3 H6" stroke="#6b4226" stroke-width="1.5"/>)svg"
         R"svg(<ellipse cx="12" cy="0" rx="7" ry="9" fill="#e6c28a" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<ellipse cx="12" cy="0" rx="3.5" ry="5" fill="none" stroke="#b98250" stroke-width="1.4"/>)svg"},
        {"stone",
         R"svg(<path d="M-18 10 L-14 -8 L-2 -16 L12 -12 L19 2 L12 14 L-8 16 Z" fill="#a39a8c" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-12 -6 L-2 -12 L9 -9" fill="none" stroke="#e4ddd0" stroke-width="2" stroke-linecap="round"/>)svg"
         R"svg(<circle cx="4" cy="4" r="1.5" fill="#6a6358"/><circle cx="-6" cy="7" r="1.2" fill="#6a6358"/><circle cx="10" cy="-2" r="1" fill="#6a6358"/>)svg"},
        {"coin",
         R"svg(<circle cx="0" cy="0" r="16" fill="#e8b33a" stroke="#6b4226" stroke-width="2"/>)svg"
         R"svg(<circle cx="0" cy="0" r="11" fill="none" stroke="#a8741a" stroke-width="2"/>)svg"
         R"svg(<path d="M-5 -10 A12 12 0 0 0 -11 -2" stroke="#ffe08a" stroke-width="2.5" fill="none" stroke-linecap="round"/>)svg"
         R"svg(<path d="M0 -6 L2 -1 L7 -1 L3 2 L5 7 L0 4 L-5 7 L-3 2 L-7 -1 L-2 -1 Z" fill="#a8741a"/>)svg"},
        {"bag",
         R"svg(<path d="M-6 -12 Q0 -9 6 -12 L4 -7 Q16 0 14 10 Q12 18 0 18 Q-12 18 -14 10 Q-16 0 -4 -7 Z" fill="#b98250" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-5 -7 H5" stroke="#6b4226" stroke-width="2.5"/>)svg"
         R"svg(<circle cx="0" cy="6" r="6" fill="#e8b33a" stroke="#6b4226" stroke-width="1.5"/>)svg"
         R"svg(<path d="M-9 -2 Q-12 4 -11 10" stroke="#e6c28a" stroke-width="2" fill="none" stroke-linecap="round"/>)svg"},
        {"house",
         R"svg(<path d="M-14 -2 L-14 16 L14 16 L14 -2 Z" fill="#f1e3c0" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<path d="M-19 0 L0 -17 L19 0 Z" fill="#c8473a" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<rect x="-4" y="4" width="8" height="12" fill="#8f5a32" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<rect x="6" y="2" width="5" height="5" fill="#7fb0d8" stroke="#2b1b0e" stroke-width="1.2"/>)svg"},
        {"hammer",
         R"svg(<g transform="rotate(-35)"><rect x="-2.5" y="-8" width="5" height="28" rx="2" fill="#b98250" stroke="#2b1b0e" stroke-width="1.8"/>)svg"
         R"svg(<rect x="-13" y="-17" width="26" height="10" rx="2" fill="#8a8174" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<path d="M-11 -15 H10" stroke="#e4ddd0" stroke-width="1.6"/></g>)svg"},
        {"pick",
         R"svg(<g transform="rotate(30)"><rect x="-2.5" y="-10" width="5" height="30" rx="2" fill="#b98250" stroke="#2b1b0e" stroke-width="1.8"/>)svg"
         R"svg(<path d="M-18 -6 Q0 -22 18 -6 Q0 -15 -18 -6 Z" fill="#8a8174" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/></g>)svg"},
        {"fish",
         R"svg(<path d="M-16 0 Q-4 -12 10 0 Q-4 12 -16 0 Z" fill="#7fb0d8" stroke="#1f3f6a" stroke-width="2"/>)svg"
         R"svg(<path d="M9 0 L19 -8 L17 0 L19 8 Z" fill="#4f7fb8" stroke="#1f3f6a" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<circle cx="-9" cy="-2" r="2" fill="#2b1b0e"/><path d="M-3 -6 Q1 0 -3 6" stroke="#1f3f6a" stroke-width="1.4" fill="none"/>)svg"},
        {"flag",
         R"svg(<rect x="-13" y="-18" width="3.5" height="36" rx="1.5" fill="#6b4226" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<path d="M-9.5 -17 Q2 -21 8 -15 Q14 -10 19 -14 L19 2 Q14 6 8 1 Q2 -5 -9.5 -1 Z" fill="#c8473a" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<circle cx="-11.2" cy="-19" r="3" fill="#e8b33a" stroke="#2b1b0e" stroke-width="1.2"/>)svg"},
        {"sun",
         R"svg(<g stroke="#a8741a" stroke-width="3" stroke-linecap="round"><path d="M0 -19 V-14 M0 19 V14 M-19 0 H-14 M19 0 H14 M-13 -13 L-10 -10 M13 13 L10 10 M13 -13 L10 -10 M-13 13 L-10 10"/></g>)svg"
         R"svg(<circle cx="0" cy="0" r="10" fill="#ffe08a" stroke="#a8741a" stroke-width="2"/>)svg"},
        {"leaf",
         R"svg(<path d="M-14 14 Q-16 -10 14 -16 Q16 10 -14 14 Z" fill="#d9822b" stroke="#6b4226" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-14 14 L10 -12 M-5 4 L-6 -5 M2 -3 L8 -2" stroke="#8f4a1a" stroke-width="1.6" fill="none" stroke-linecap="round"/>)svg"},
        {"snowflake",
         R"svg(<g stroke="#ffffff" stroke-width="3" stroke-linecap="round" fill="none">)svg"
         R"svg(<path d="M0 -18 V18 M-15.6 -9 L15.6 9 M-15.6 9 L15.6 -9"/>)svg"
         R"svg(<path d="M-4 -14 L0 -10 L4 -14 M-4 14 L0 10 L4 14 M-14 -3 L-9 -5 L-10 -10 M14 3 L9 5 L10 10 M14 -3 L9 -5 L10 -10 M-14 3 L-9 5 L-10 10"/></g>)svg"
         R"svg(<circle cx="0" cy="0" r="2.5" fill="#dceaf5"/>)svg"},
        {"lightning",
         R"svg(<path d="M4 -19 L-11 3 L-1 3 L-5 19 L11 -4 L1 -4 Z" fill="#ffe08a" stroke="#a8741a" stroke-width="2" stroke-linejoin="round"/>)svg"},
        {"boot",
         R"svg(<path d="M-10 -17 L4 -17 L4 4 L16 8 Q19 10 18 16 L-12 16 Z" fill="#8f5a32" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-12 12 H18" stroke="#2b1b0e" stroke-width="2"/><path d="M-10 -12 H4" stroke="#c08a55" stroke-width="2"/>)svg"
         R"svg(<path d="M-16 -4 L-21 -8 M-16 2 L-22 1" stroke="#f1e3c0" stroke-width="2" stroke-linecap="round"/>)svg"},
        {"cat",
         R"svg(<path d="M-14 -4 L-13 -18 L-5 -11 Q0 -13 5 -11 L13 -18 L14 -4 Q16 14 0 15 Q-16 14 -14 -4 Z" fill="#d9822b" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<ellipse cx="-6" cy="0" rx="2.2" ry="3" fill="#2f4f24"/><ellipse cx="6" cy="0" rx="2.2" ry="3" fill="#2f4f24"/>)svg"
         R"svg(<path d="M-2 6 L2 6 L0 8 Z" fill="#c8473a"/><path d="M-9 8 H-18 M-9 10 L-17 13 M9 8 H18 M9 10 L17 13" stroke="#2b1b0e" stroke-width="1"/>)svg"},
        {"paw",
         R"svg(<g fill="#6b4226" stroke="#2b1b0e" stroke-width="1.5">)svg"
         R"svg(<path d="M-10 10 Q-10 -2 0 -2 Q10 -2 10 10 Q10 16 0 14 Q-10 16 -10 10 Z"/>)svg"
         R"svg(<ellipse cx="-13" cy="-6" rx="4" ry="5"/><ellipse cx="-5" cy="-13" rx="4" ry="5"/><ellipse cx="5" cy="-13" rx="4" ry="5"/><ellipse cx="13" cy="-6" rx="4" ry="5"/></g>)svg"},
        {"key",
         R"svg(<circle cx="-9" cy="-8" r="8" fill="none" stroke="#e8b33a" stroke-width="5"/>)svg"
         R"svg(<circle cx="-9" cy="-8" r="8" fill="none" stroke="#6b4226" stroke-width="1.2"/>)svg"
         R"svg(<path d="M-3 -2 L15 16 M9 10 L13 6 M13 14 L17 10" stroke="#e8b33a" stroke-width="5" stroke-linecap="round"/>)svg"},
        {"gem",
         R"svg(<path d="M-16 -5 L-9 -14 L9 -14 L16 -5 L0 17 Z" fill="#6fc7d9" stroke="#1f3f6a" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-16 -5 H16 M-9 -14 L-5 -5 L0 17 L5 -5 L9 -14" fill="none" stroke="#1f3f6a" stroke-width="1.3"/>)svg"
         R"svg(<path d="M-9 -11 L-6 -7" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>)svg"},
        {"eye",
         R"svg(<path d="M-19 0 Q0 -17 19 0 Q0 17 -19 0 Z" fill="#fbf0d4" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<circle cx="0" cy="0" r="7.5" fill="#4f7a3a" stroke="#2b1b0e" stroke-width="1.5"/><circle cx="0" cy="0" r="3.5" fill="#2b1b0e"/>)svg"
         R"svg(<circle cx="-2.5" cy="-2.5" r="1.5" fill="#ffffff"/>)svg"},
        {"anchor",
         R"svg(<g stroke="#2b1b0e" stroke-width="6" fill="none" stroke-linecap="round"><circle cx="0" cy="-14" r="4"/><path d="M0 -10 V16 M-8 -4 H8 M-15 4 Q-13 16 0 16 Q13 16 15 4"/></g>)svg"
         R"svg(<g stroke="#b9c0c8" stroke-width="3" fill="none" stroke-linecap="round"><circle cx="0" cy="-14" r="4"/><path d="M0 -10 V16 M-8 -4 H8 M-15 4 Q-13 16 0 16 Q13 16 15 4"/></g>)svg"},
        {"balloon",
         R"svg(<path d="M0 -19 Q15 -19 15 -5 Q15 4 4 9 L-4 9 Q-15 4 -15 -5 Q-15 -19 0 -19 Z" fill="#c8473a" stroke="#2b1b0e" stroke-width="2"/>)svg"
         R"svg(<path d="M0 -19 Q-6 -6 -4 9 M0 -19 Q6 -6 4 9" stroke="#e8b33a" stroke-width="2" fill="none"/>)svg"
         R"svg(<path d="M-4 9 L-4 13 M4 9 L4 13" stroke="#2b1b0e" stroke-width="1.2"/><rect x="-5" y="13" width="10" height="6" fill="#8f5a32" stroke="#2b1b0e" stroke-width="1.5"/>)svg"},
        {"sword",
         R"svg(<g transform="rotate(45)"><path d="M-3 -21 L0 -25 L3 -21 L3 6 L-3 6 Z" fill="#dfe4ea" stroke="#2b1b0e" stroke-width="1.8" stroke-linejoin="round"/>)svg"
         R"svg(<rect x="-10" y="6" width="20" height="4" rx="2" fill="#e8b33a" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<rect x="-2.5" y="10" width="5" height="10" fill="#6b4226" stroke="#2b1b0e" stroke-width="1.5"/><circle cx="0" cy="22" r="3" fill="#e8b33a" stroke="#2b1b0e" stroke-width="1.2"/></g>)svg"},
        {"shield",
         R"svg(<path d="M0 -18 L16 -12 Q16 8 0 19 Q-16 8 -16 -12 Z" fill="#4f7fb8" stroke="#2b1b0e" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M0 -14 V15 M-13 -3 H13" stroke="#e8b33a" stroke-width="4"/>)svg"
         R"svg(<path d="M-12 -10 L0 -14.5" stroke="#b7d1ee" stroke-width="2" stroke-linecap="round"/>)svg"},
        {"hourglass",
         R"svg(<rect x="-13" y="-19" width="26" height="4" rx="1.5" fill="#8f5a32" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<rect x="-13" y="15" width="26" height="4" rx="1.5" fill="#8f5a32" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<path d="M-10 -15 L10 -15 L2 0 L10 15 L-10 15 L-2 0 Z" fill="#dceaf5" stroke="#2b1b0e" stroke-width="1.8" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-6 -10 L6 -10 L1 -2 L-1 -2 Z M-7 15 L0 8 L7 15 Z" fill="#e8b33a"/>)svg"},
        {"crown",
         R"svg(<path d="M-18 12 L-18 -10 L-9 0 L0 -16 L9 0 L18 -10 L18 12 Z" fill="#e8b33a" stroke="#6b4226" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<rect x="-18" y="8" width="36" height="6" fill="#a8741a" stroke="#6b4226" stroke-width="1.5"/>)svg"
         R"svg(<circle cx="0" cy="3" r="3" fill="#c8473a"/><circle cx="-10" cy="5" r="2" fill="#4f7fb8"/><circle cx="10" cy="5" r="2" fill="#4f7fb8"/>)svg"},
        {"star",
         R"svg(<path d="M0 -19 L5.6 -6 L19 -5.8 L8.4 3 L12 17 L0 9 L-12 17 L-8.4 3 L-19 -5.8 L-5.6 -6 Z" fill="#ffe08a" stroke="#a8741a" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M0 -12 L-3.5 -4" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>)svg"},
        {"cup",
         R"svg(<path d="M-11 -16 H11 Q12 2 0 6 Q-12 2 -11 -16 Z" fill="#e8b33a" stroke="#6b4226" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-11 -12 Q-19 -12 -16 -3 Q-14 1 -8 2 M11 -12 Q19 -12 16 -3 Q14 1 8 2" stroke="#6b4226" stroke-width="2.5" fill="none"/>)svg"
         R"svg(<path d="M-2 6 L-3 12 L3 12 L2 6 Z" fill="#a8741a"/><rect x="-9" y="12" width="18" height="5" rx="1.5" fill="#8f5a32" stroke="#2b1b0e" stroke-width="1.5"/>)svg"
         R"svg(<path d="M-7 -13 Q-7 -4 -3 0" stroke="#fff6d0" stroke-width="2" fill="none" stroke-linecap="round"/>)svg"},
        {"map",
         R"svg(<path d="M-18 -13 L-6 -17 L6 -13 L18 -17 L18 13 L6 17 L-6 13 L-18 17 Z" fill="#f1e3c0" stroke="#6b4226" stroke-width="2" stroke-linejoin="round"/>)svg"
         R"svg(<path d="M-6 -17 V13 M6 -13 V17" stroke="#d9c394" stroke-width="1.5"/>)svg"
         R"svg(<path d="M-13 8 Q-8 -4 0 2 Q6 6 10 -6" stroke="#c8473a" stroke-width="1.8" stroke-dasharray="3 2" fill="none"/>)svg"
         R"svg(<path d="M8 -10 L13 -5 M13 -10 L8 -5" stroke="#c8473a" stroke-width="2.2" stroke-linecap="round"/>)svg"},
        {"question",
         R"svg(<path d="M-8 -8 Q-8 -17 0 -17 Q9 -17 9 -9 Q9 -3 2 0 Q0 1 0 6" stroke="#f1e3c0" stroke-width="5" fill="none" stroke-linecap="round"/>)svg"
         R"svg(<circle cx="0" cy="14" r="3.5" fill="#f1e3c0"/>)svg"},
    };
    return emblems;
}

// Three shades of one metal, used from the light centre of the rim's gradient to its dark edge.
// The dark shade also draws the dashed ring and the light one the highlight on the field. The
// pointers refer to string literals, which last for the whole run.
struct SMetal {
    const char* dark;
    const char* mid;
    const char* light;
};

// The keys are the tier names a manifest may use. A new tier needs an entry here, and the
// command's usage text lists the tiers by hand.
const std::map<std::string, SMetal>& Metals()
{
    static const std::map<std::string, SMetal> metals = {
        {"bronze", {"#7a4520", "#c98a4b", "#f0c08a"}},
        {"silver", {"#5f6670", "#b9c0c8", "#f4f6f8"}},
        {"gold", {"#a8741a", "#e8b33a", "#ffe08a"}},
    };
    return metals;
}

// Each pair is the field's centre colour, then its edge colour: green runs from #7fae4e in the
// middle to #2f4f24 outside.
const std::map<std::string, std::pair<const char*, const char*>>& Fields()
{
    static const std::map<std::string, std::pair<const char*, const char*>> fields = {
        {"green", {"#7fae4e", "#2f4f24"}}, {"blue", {"#6f9fd0", "#1f3f6a"}},  {"red", {"#d8604f", "#6e1f1a"}},
        {"brown", {"#c08a55", "#6b4226"}}, {"purple", {"#9a78c0", "#3e2a5e"}},
    };
    return fields;
}

} // namespace

// Looks the name up exactly, with case counting, and returns a copy. Both calls to Emblems() give
// the same static map, so comparing the iterator with its end is valid. TrophySvg takes an empty
// result for an unknown name, so no entry in the table may be empty.
std::string EmblemSvg(const std::string& name)
{
    const auto it = Emblems().find(name);
    return it == Emblems().end() ? std::string() : it->second;
}

// The names come out in alphabetical order, because the map is sorted by key: anchor is first and
// wheat last. The command's usage text prints this list, so a new emblem shows up there by itself.
std::vector<std::string> EmblemNames()
{
    std::vector<std::string> names;
    for (const auto& entry : Emblems()) names.push_back(entry.first);
    return names;
}

// The three lookups are made first and judged afterwards, in the order emblem, tier, field, so
// with several wrong names the first of these is reported. The size is not checked here; the
// command line holds it to 16..1024.
std::string TrophySvg(const std::string& emblem, const std::string& tier, const std::string& field, int size,
                      std::string& error)
{
    const std::string picture = EmblemSvg(emblem);
    const auto metal = Metals().find(tier);
    const auto colour = Fields().find(field);
    if (picture.empty()) error = "unknown emblem '" + emblem + "'";
    else if (metal == Metals().end()) error = "unknown tier '" + tier + "'";
    else if (colour == Fields().end()) error = "unknown field '" + field + "'";
    // The error string itself is the failure flag, so callers must pass it in empty. Text left
    // from an earlier call would make valid names return nothing. Beyond this line both iterators
    // point at entries.
    if (!error.empty()) return {};
    const SMetal& m = metal->second;
    const std::string s = std::to_string(size);
    std::string svg;
    // The size sets only the width and height. The viewBox stays at 96 units, so the coordinates
    // below hold for each size: at 192, one unit covers two pixels.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 96 96\">\n";
    svg += "<defs>";
    // The gradient's centre and radius are fractions of the shape's bounding box. For the rim, a
    // circle of radius 38 around (48, 42), the box starts at (10, 4) and is 76 wide, so the light
    // spot falls near (34, 25), up and to the left. The explicit std::string is needed because
    // m.light is a plain pointer, and a literal cannot be added to a pointer.
    svg += std::string("<radialGradient id=\"metal\" cx=\"0.32\" cy=\"0.28\" r=\"0.85\"><stop offset=\"0\" stop-color=\"") +
           m.light + "\"/><stop offset=\"0.5\" stop-color=\"" + m.mid + "\"/><stop offset=\"1\" stop-color=\"" + m.dark +
           "\"/></radialGradient>";
    // The field's box starts at (19, 13) and is 58 wide, which puts the bright point near (39,
    // 30), on the same side as the rim's, so both look lit from one direction.
    svg += std::string("<radialGradient id=\"field\" cx=\"0.35\" cy=\"0.3\" r=\"0.8\"><stop offset=\"0\" stop-color=\"") +
           colour->second.first + "\"/><stop offset=\"1\" stop-color=\"" + colour->second.second + "\"/></radialGradient>";
    // A blur is cut off at the edge of its filter region, so the region is wider than the shape.
    // For the shadow circle, 76 across, 20% adds 15.2 units on each side, about six times the
    // deviation of 2.5.
    svg += "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur stdDeviation=\"2.5\"/></filter>";
    // The emblem's shadow: its shape in ink, half transparent and blurred.
    svg += "<filter id=\"lift\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\"><feColorMatrix type=\"matrix\" "
           "values=\"0 0 0 0 0.17 0 0 0 0 0.11 0 0 0 0 0.05 0 0 0 0.5 0\"/><feGaussianBlur stdDeviation=\"1.3\"/></filter>";
    // The ids defined up to here are the same in every picture. Each SVG has to stay a document of
    // its own: put two inline in one page and url(#metal) could pick the other medal's colours.
    svg += "</defs>\n";
    // Ribbon tails behind the medal, its soft shadow, the rim, the field, the emblem.
    svg += "<path d=\"M30 62 L20 92 L30 86 L38 94 L44 70 Z\" fill=\"#8c2a22\" stroke=\"#2b1b0e\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
    // The right tail mirrors the left one about the medal's axis at x = 48: each x becomes 96 - x,
    // so 30 turns into 66 and 20 into 76. The upper ends lie inside the rim's circle, which is
    // painted later and hides them.
    svg += "<path d=\"M66 62 L76 92 L66 86 L58 94 L52 70 Z\" fill=\"#c8473a\" stroke=\"#2b1b0e\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
    // Moved 3 units right and down from the medal at (48, 42) and equal to it in radius, so only a
    // soft crescent shows at the lower right, opposite the light.
    svg += "<circle cx=\"51\" cy=\"45\" r=\"38\" fill=\"#2b1b0e\" opacity=\"0.35\" filter=\"url(#soft)\"/>";
    svg += "<circle cx=\"48\" cy=\"42\" r=\"38\" fill=\"url(#metal)\" stroke=\"#2b1b0e\" stroke-width=\"2.5\"/>";
    // Radius 33 lies in the band of metal left visible between the field's outline, which ends at
    // 30, and the rim's, which begins at 36.75.
    svg += std::string("<circle cx=\"48\" cy=\"42\" r=\"33\" fill=\"none\" stroke=\"") + m.dark +
           "\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\"/>";
    // This must follow the rim, a filled disc that would otherwise cover the field.
    svg += "<circle cx=\"48\" cy=\"42\" r=\"29\" fill=\"url(#field)\" stroke=\"#2b1b0e\" stroke-width=\"2\"/>";
    // The arc's ends are about 27 and 28 units from the medal's centre, just within the field's
    // edge at 29, on the upper left where both gradients are brightest.
    svg += std::string("<path d=\"M24 30 A27 27 0 0 1 40 15\" stroke=\"") + m.light +
           "\" stroke-width=\"3\" fill=\"none\" stroke-linecap=\"round\" opacity=\"0.9\"/>";
    // The shadow sits 2 units right and down of the emblem itself. The filter works on the whole
    // group, so overlapping parts give one even shadow. Its blur is measured in the scaled units:
    // 1.3 becomes 1.56 in the picture.
    svg += "<g transform=\"translate(50 44) scale(1.2)\" filter=\"url(#lift)\">" + picture + "</g>";
    // Transforms apply from right to left: the drawing is scaled around its own origin and then
    // moved to the medal's centre. A point 22 units out on an axis, the limit of the emblem
    // square, lands 26.4 units from the centre, inside the field's 29.
    svg += "<g transform=\"translate(48 42) scale(1.2)\">" + picture + "</g>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace content
