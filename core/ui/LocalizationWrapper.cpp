/*
 * Builds label texts from parts and remembers the parts per label in a list kept in the run
 * context. A Translation call finds or adds the label's entry, replaces its parts and writes the
 * joined text at once. Terms go through GetTranslation and fixed parts do not, so that function is
 * the one place where a term's wording is decided.
 */
#include "core/ui/LocalizationWrapper.h"

#include <utility>

#include "engine/RunContext.h"
#include "engine/SystemLanguage.h"
#include "engine/ui/Text.h"

namespace Zarvo {

namespace {

struct Entries {
    std::vector<LocalizationWrapper::TextTransInfo> list;
};

// Only the middle part is marked for translation. The order here is prefix, term, suffix, unlike
// the public Translation call.
std::vector<LocalizeContent> Parts(const std::string& prefix, const std::string& term,
                                   const std::string& suffix) {
    return {LocalizeContent(prefix, false), LocalizeContent(term, true), LocalizeContent(suffix, false)};
}

} // namespace

LocalizationWrapper::TextTransInfo::TextTransInfo(engine::UI::Text* text, std::vector<LocalizeContent> parts)
    : textTrans(text), listContent(std::move(parts)) {}

LocalizationWrapper::TextTransInfo::TextTransInfo(engine::UI::Text* text, const std::string& term,
                                                  const std::string& prefix, const std::string& suffix)
    : textTrans(text), listContent(Parts(prefix, term, suffix)) {}

void LocalizationWrapper::TextTransInfo::Localize() const {
    engine::UI::Text* text = textTrans.Get();
    // The label may have been destroyed since its entry was made.
    if (!text) return;
    std::string joined;
    for (const LocalizeContent& part : listContent)
        joined += part.isLocalize ? GetTranslation(part.content) : part.content;
    text->SetText(joined);
}

std::vector<LocalizationWrapper::TextTransInfo>& LocalizationWrapper::listTextTransInfo() {
    return engine::RunContext::Get<Entries>().list;
}

std::string LocalizationWrapper::CurrentLanguage() {
    return engine::SystemLanguage::Current();
}

void LocalizationWrapper::ChangeLanguage(const std::string&) {}

void LocalizationWrapper::LocalizeAll(bool) {}

std::string LocalizationWrapper::GetTranslation(const std::string& term) {
    return term;
}

void LocalizationWrapper::Translation(engine::UI::Text* text, const std::string& term,
                                      const std::string& suffix, const std::string& prefix) {
    Translation(text, Parts(prefix, term, suffix));
}

void LocalizationWrapper::Translation(engine::UI::Text* text, std::vector<LocalizeContent> listContent) {
    // A null label is not recorded; it would otherwise match the entry of a destroyed label, whose
    // handle also reads as null.
    if (!text) return;
    std::vector<TextTransInfo>& list = listTextTransInfo();
    TextTransInfo* entry = nullptr;
    for (TextTransInfo& info : list)
        if (info.textTrans.Get() == text) {
            entry = &info;
            break;
        }
    if (entry) {
        entry->listContent = std::move(listContent);
    } else {
        list.emplace_back(text, std::move(listContent));
        // Taken after the insertion, since growing the vector can move its elements and invalidate
        // earlier pointers.
        entry = &list.back();
    }
    entry->Localize();
}

} // namespace Zarvo
