/*
 * Keeps one controller alive across scene loads and publishes it, with the components found under
 * its object, through static handles. Awake claims the instance before it fills the other handles
 * and applies the settings; OnDestroy gives the instance back.
 */
#include "devtools/ModuleController.h"

#include "core/util/GoogleSheetToCSV.h"
#include "devtools/CheatCode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "services/notifications/NotificationBehaviour.h"

namespace _ZarvoModules {

engine::Handle<ModuleController> ModuleController::instance;
engine::Handle<CheatCode> ModuleController::cheatCode;
engine::Handle<GoogleSheetToCSV> ModuleController::googleSheetToCsv;
engine::Handle<NotificationBehaviour> ModuleController::notificationBehaviour;

void ModuleController::Awake() {
    // A later controller destroys its own object and returns before it can overwrite the shared
    // handles.
    if (instance) {
        gameObject()->scene().DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    gameObject()->scene().DontDestroyOnLoad(gameObject());
    cheatCode = gameObject()->GetComponentInChildren<CheatCode>(true);
    googleSheetToCsv = gameObject()->GetComponentInChildren<GoogleSheetToCSV>(true);
    notificationBehaviour = gameObject()->GetComponentInChildren<NotificationBehaviour>(true);
    InitConstParam();
}

void ModuleController::InitConstParam() {
    engine::Time::SetTargetFrameRate(60);
    // A missing key reads as 0, so full logging needs a stored 1.
    const bool full = engine::PlayerPrefs::GetInt(LOG_ENABLED_KEY, 0) == 1;
    engine::Debug::SetFilter(full ? engine::LogFilter::Full : engine::LogFilter::WarningsErrors);
}

void ModuleController::OnDestroy() {
    // Destroying a duplicate must not clear the handle of the controller that stays.
    if (instance.Get() == this) instance = nullptr;
}

} // namespace _ZarvoModules
