/*
 * Turns a locale name into the engine's language name. Current takes the first environment
 * variable with a value and hands it to FromLocale, which looks up the leading letters in a table
 * and settles Chinese by what follows them.
 */
#include "engine/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// ISO 639-1 codes of the languages the engine names.
constexpr std::pair<std::string_view, std::string_view> LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// Chinese is told apart by region or script: Taiwan, Hong Kong, Macao and Hant are traditional.
std::string Chinese(std::string_view rest) {
    // "_TW.UTF-8" contains TW and gives traditional; a bare "zh" leaves nothing to search and
    // gives simplified.
    for (std::string_view mark : {"TW", "HK", "MO", "Hant", "hant"})
        if (rest.find(mark) != std::string_view::npos) return "ChineseTraditional";
    return "ChineseSimplified";
}

} // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return "English";
    size_t end = 0;
    // The cast matters: isalpha and tolower are undefined for negative char values, which bytes
    // above 127 can be.
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end])))
        ++end;
    // The whole run of letters is the code, so "fr_CA.UTF-8" gives "fr", while "fra" matches no
    // entry and reads as Unknown.
    std::string code(locale.substr(0, end));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the code was lowered; the rest keeps its case, which the marks TW and Hant need.
    if (code == "zh") return Chinese(locale.substr(end));
    for (const auto& [iso, name] : LANGUAGES)
        if (code == iso) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage::Current() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty does not count, and the next one is tried.
        if (value && *value) return FromLocale(value);
    }
    return FromLocale("");
}

} // namespace engine
