#pragma once
// The look of a traffic-escape vehicle: the model of the car skin the player wears, under the vehicle's
// model holder, in a colour chosen by seed (the board) or by colour number (the match variant).
//
//   RandomCarColor(seed)          the body (m_MeshRenderer) in the configuration's car colour of the seed
//   SetCarSkin(data, seed)        a copy of data's model in its material of the seed; clrID unchanged
//   SetCarSkinById(data, id)      a copy of data's model in its material number id; clrID = id
//   SetColorByID(id)              SetCarSkinById with the equipped car
// A vehicle without a holder (bulldozers, obstacles, the fire truck) keeps its own model; one whose data has
// no model keeps the model it has, and so does one whose model is already that of data. The new model sits on
// the skin's own layer, so a picture of a vehicle (the win screen's car) stays a picture.
#include "core/data/ShopItemData.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Color.h"
#include "engine/Handle.h"

namespace engine {
class ShapeRenderer;
class Transform;
} // namespace engine

namespace Zarvo {
class CarMesh;
}

namespace Zarvo::TrafficEscape {

class Car;

class CarSkin : public _BaseBehaviour {
public:
    int clrID = 0;
    engine::Handle<engine::ShapeRenderer> m_MeshRenderer;
    engine::Handle<engine::Transform> m_PrefabHolder;
    engine::Handle<engine::Transform> m_Prefab;

    TrafficEscape::Car* car() const;
    // The marker of the current model, or null.
    CarMesh* Mesh() const;

    // A copy of the model template at path under the holder in place of the current model; a model made
    // from the same template is kept as it is. False without a holder or such a template.
    bool SetModel(const TemplateId& path);

    void RandomCarColor(int seed);
    void SetCarSkin(const CarModelData& data, int seed);
    // SetCarSkin(data, seed) paints the car in one of data's own colours, over whatever it wore.
    bool PaintsOwnColours(const CarModelData& data) const {
        return m_PrefabHolder.Get() != nullptr && !data.materials.empty();
    }
    void SetCarSkinById(const CarModelData& data, int id);
    void SetColorByID(int id);

    // The equipped car of the shop, else the catalogue's first row, else a row with no model.
    static const CarModelData& CurrentCarData();
    // The colour a car material shows on the board.
    static engine::Color MaterialColor(const MaterialId& material);

private:
    void Paint(const engine::Color& color) const;
    void PlaceArrows(const CarModelData& data) const;

    TemplateId m_PrefabPath; // the template m_Prefab was made from
};

} // namespace Zarvo::TrafficEscape
