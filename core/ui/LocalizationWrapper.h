#pragma once
// The localisation front: label texts built from parts. Nothing is translated here: a term reads as
// itself, so a label shows its parts joined in order.
//
//   CurrentLanguage()                          the device's language name ("English", ...)
//   GetTranslation(term)                       the term unchanged
//   Translation(text, term, suffix, prefix)    the label becomes prefix + term + suffix (note the order)
//   Translation(text, parts)                   the label's entry takes these parts (one entry per label,
//                                              replaced on a second call), then writes them
// The entries live for the run; a label destroyed since is never matched again.
#include <string>
#include <vector>

#include "core/ui/LocalizeContent.h"
#include "engine/Handle.h"

namespace engine::UI {
class Text;
}

namespace Zarvo {

class LocalizationWrapper {
public:
    struct TextTransInfo {
        engine::Handle<engine::UI::Text> textTrans;
        std::vector<LocalizeContent> listContent;

        TextTransInfo() = default;
        TextTransInfo(engine::UI::Text* text, std::vector<LocalizeContent> parts);
        TextTransInfo(engine::UI::Text* text, const std::string& term, const std::string& prefix,
                      const std::string& suffix);
        // Writes every part's content, in order, to the label.
        void Localize() const;
    };

    static std::string CurrentLanguage();
    static void ChangeLanguage(const std::string& language);
    static void LocalizeAll(bool isForce);
    static std::string GetTranslation(const std::string& term);
    static void Translation(engine::UI::Text* text, const std::string& term, const std::string& suffix = "",
                            const std::string& prefix = "");
    static void Translation(engine::UI::Text* text, std::vector<LocalizeContent> listContent);

    // Every label given to Translation in this run, in the order first given.
    static std::vector<TextTransInfo>& listTextTransInfo();
};

} // namespace Zarvo
