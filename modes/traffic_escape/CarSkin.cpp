/*
 * Swaps the model under a vehicle's holder and colours it, with the model taken from a shop or
 * catalogue row and the colour from that row's materials or the configuration. Both skin setters
 * run the same steps in order: SetModel, Paint, PlaceArrows. The last two look the model up again
 * through m_Prefab, so the swap has to come first. A swap that fails does not stop them: colour
 * and arrows then go to whatever model the vehicle has.
 */
#include "modes/traffic_escape/CarSkin.h"

#include <string_view>
#include <vector>

#include "core/data/GameConfig.h"
#include "core/data/IShopState.h"
#include "core/data/ShopConfig.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "core/util/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/CarMesh.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace Zarvo::TrafficEscape {

namespace {

// Goes down the whole subtree, so nested parts of a model get the layer as well as its root.
void SetLayerInChildren(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children())
        SetLayerInChildren(child->gameObject(), layer);
}

} // namespace

Car* CarSkin::car() const {
    return gameObject()->GetComponent<Car>();
}

CarMesh* CarSkin::Mesh() const {
    const engine::Transform* model = m_Prefab.Get();
    return model ? model->gameObject()->GetComponent<CarMesh>() : nullptr;
}

// The result is a reference, so the fallback row is static: a local one would be gone by the time
// the caller reads it.
const CarModelData& CarSkin::CurrentCarData() {
    static const CarModelData s_None;
    if (const IShopState* shop = Controllers::Get<IShopState>())
        if (const CarModelData* data = shop->GetCurrentCarData()) return *data;
    if (const ShopConfig* catalogue = Pool::Find<ShopConfig>();
        catalogue && !catalogue->CarModelDatas.empty())
        return catalogue->CarModelDatas.front();
    return s_None;
}

engine::Color CarSkin::MaterialColor(const MaterialId& material) {
    return BoardPalette::CarColor(material);
}

void CarSkin::RandomCarColor(int seed) {
    // m_MeshRenderer only decides whether to paint at all; Paint then finds its own targets.
    if (!m_MeshRenderer) return;
    const std::vector<MaterialId>& materials = Config()->carMaterials;
    if (!materials.empty()) {
        Paint(MaterialColor(RandomUtils::SampleWithSeed(materials, seed)));
        return;
    }
    // Built once, on the first call that finds no configured materials.
    static const std::vector<std::string_view> s_Defaults(BoardPalette::DEFAULT_CAR_MATERIALS.begin(),
                                                          BoardPalette::DEFAULT_CAR_MATERIALS.end());
    Paint(BoardPalette::CarColor(RandomUtils::SampleWithSeed(s_Defaults, seed)));
}

void CarSkin::SetCarSkin(const CarModelData& data, int seed) {
    if (!m_PrefabHolder) return;
    SetModel(data.Prefab);
    // A row without materials leaves the model in the colour it has.
    if (!data.materials.empty()) Paint(MaterialColor(RandomUtils::SampleWithSeed(data.materials, seed)));
    PlaceArrows(data);
}

void CarSkin::SetCarSkinById(const CarModelData& data, int id) {
    // Stored before the checks, so a vehicle without a holder still has its number; HandleCarExit
    // hands clrID to the match row.
    clrID = id;
    if (!m_PrefabHolder) return;
    // With three materials, ids 0 to 2 paint and 3 or -1 do not. The sign is tested before the
    // cast, which would turn -1 into a huge index.
    SetModel(data.Prefab);
    // A colour number past the materials cannot be shown; the model keeps the colour it has.
    if (id >= 0 && static_cast<size_t>(id) < data.materials.size())
        Paint(MaterialColor(data.materials[static_cast<size_t>(id)]));
    PlaceArrows(data);
}

void CarSkin::SetColorByID(int id) {
    SetCarSkinById(CurrentCarData(), id);
}

bool CarSkin::SetModel(const TemplateId& path) {
    engine::Transform* holder = m_PrefabHolder.Get();
    if (!holder || path.empty()) return false;
    // The board builds every car with the worn model: a copy it already wears is kept, not made again.
    if (m_Prefab && path == m_PrefabPath) return true;
    if (!engine::Templates::Has(path)) return false;
    // The new model is made before the old one is touched, so a failure up to here leaves the
    // vehicle as it was.
    engine::GameObject* model = engine::Templates::Instantiate(path, holder);
    if (!model) return false;
    if (engine::Transform* old = m_Prefab.Get()) {
        // Off at once, gone at the end of the frame: only the new model is seen and read from now on.
        old->gameObject()->SetActive(false);
        old->gameObject()->scene().Destroy(old->gameObject());
    }
    SetLayerInChildren(model, gameObject()->layer());
    model->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    m_Prefab = model->transform();
    // Set together with m_Prefab, so the early return above compares against the template of the
    // model really in place.
    m_PrefabPath = path;
    if (const CarMesh* mesh = model->GetComponent<CarMesh>()) m_MeshRenderer = mesh->MainMesh.Get();
    return true;
}

// A model with a CarMesh names its own body and lighter pieces; one without goes through the
// shared vehicle colouring. Both use ROOF_TINT for the lighter parts.
void CarSkin::Paint(const engine::Color& color) const {
    if (const CarMesh* mesh = Mesh()) {
        if (engine::ShapeRenderer* body = mesh->MainMesh.Get()) body->color = color;
        for (const auto& piece : mesh->lighterMeshes)
            if (piece) piece->color = BoardPalette::Lighter(color, TrafficEscapeTemplates::ROOF_TINT);
        return;
    }
    TrafficEscapeTemplates::SetVehicleColor(*gameObject(), color, TrafficEscapeTemplates::ROOF_TINT);
}

// Runs after the swap because the arrow spot is read from the new model. Without such a spot only
// the row's arrow colour and scale are applied.
void CarSkin::PlaceArrows(const CarModelData& data) const {
    const Car* vehicle = car();
    if (!vehicle || !vehicle->carInfo) return;
    const CarMesh* mesh = Mesh();
    if (const engine::Transform* arrows = mesh ? mesh->ArrowTrans.Get() : nullptr)
        vehicle->carInfo->SetArrowRender(arrows->position(), data);
    else
        TrafficEscapeTemplates::SetArrowLook(*vehicle->carInfo, data.ArrowColor, data.scaleArrow);
}

} // namespace Zarvo::TrafficEscape
