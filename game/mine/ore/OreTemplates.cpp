#include "game/mine/ore/OreTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/Art.h"
#include "game/mine/ore/Floor.h"
#include "game/mine/ore/OreItem.h"

namespace deepvein {
namespace {
using dv::SpriteFactory;
using dv::Vector2;

// Texture pixels per world unit of the ore pieces: a 48-pixel chunk is 14 units, a pile slot is 10.
constexpr float ORE_PIXELS_PER_UNIT = 3.4f;

dv::Color Grey(int inLevel) {
    return dv::Color::FromBytes(inLevel, inLevel, inLevel);
}

// A chunk: its outline, a lit facet, a shaded facet and a glint, all in greys.
std::shared_ptr<const dv::Sprite> Chunk(const char* inName, std::vector<Vector2> inOutline,
                                        std::vector<Vector2> inLit, std::vector<Vector2> inShade,
                                        dv::Rect inGlint) {
    auto t = SpriteFactory::NewTexture(48, 42, inName);
    SpriteFactory::FillPolygon(*t, inOutline, Grey(160));
    SpriteFactory::FillPolygon(*t, inLit, Grey(238));
    SpriteFactory::FillPolygon(*t, inShade, Grey(100));
    SpriteFactory::FillEllipse(*t, inGlint, dv::Color::White());
    SpriteFactory::Speckle(*t, {8, 8, 32, 26}, Grey(120), 0.04f, 11);
    SpriteFactory::Outline(*t, dv::Color::FromBytes(34, 26, 20), 3);
    auto sprite = SpriteFactory::MakeSprite(t, ORE_PIXELS_PER_UNIT);
    sprite->Name = inName;
    return sprite;
}

dv::SceneObject* BuildOreItem(dv::SceneObject* inParent) {
    auto* object = dv::SceneObject::Create("Ore Item", inParent);
    auto* image = object->AddComponent<dv::SpriteRenderer>();
    image->Image = OreTemplates::OrePieces().front();
    image->SortingLayerName = "Default";
    image->SortingOrder = 10;
    auto* collider = object->AddComponent<dv::CircleCollider2D>();
    collider->Radius = OreTemplates::ORE_RADIUS;
    collider->Material = {0.5f, 0.1f, Floor::BOUNCE_THRESHOLD};
    auto* body = object->AddComponent<dv::Rigidbody2D>();
    body->SetBodyType(dv::EBodyType::Static);
    auto* item = object->AddComponent<OreItem>();
    item->_imgOre = image;
    item->_circleCollider = collider;
    item->_rigidbody = body;
    item->_oreColors = Art::OreTints();
    item->_oreItems = OreTemplates::OrePieces();
    return object;
}

dv::SceneObject* BuildBurstCoin(dv::SceneObject* inParent) {
    auto* object = dv::SceneObject::Create("Coin", inParent);
    auto* image = object->AddComponent<dv::SpriteRenderer>();
    image->Image = Art::Coin();
    image->SortingLayerName = "Default";
    image->SortingOrder = 900;
    return object;
}
}  // namespace

const std::vector<std::shared_ptr<const dv::Sprite>>& OreTemplates::OrePieces() {
    struct Pieces {  // painted for the running engine; the next one paints its own
        std::vector<std::shared_ptr<const dv::Sprite>> All;
    };
    auto& pieces = dv::Engine::Current().Store<Pieces>().All;
    if (!pieces.empty()) return pieces;
    pieces = {
        Chunk("Nugget", {{6, 24}, {14, 6}, {30, 3}, {44, 14}, {42, 32}, {24, 39}, {8, 34}},
              {{14, 8}, {30, 5}, {26, 18}, {12, 20}}, {{26, 20}, {42, 16}, {40, 31}, {24, 36}},
              {16, 9, 5, 4}),
        Chunk("Shard", {{4, 30}, {12, 10}, {26, 3}, {40, 8}, {45, 26}, {34, 38}, {14, 39}},
              {{12, 12}, {26, 5}, {24, 20}, {10, 24}}, {{24, 22}, {43, 24}, {33, 36}, {18, 36}},
              {14, 11, 6, 4}),
        Chunk("Lump", {{5, 18}, {16, 5}, {34, 5}, {44, 20}, {38, 36}, {18, 39}, {6, 31}},
              {{16, 7}, {33, 7}, {30, 17}, {14, 18}}, {{30, 19}, {42, 21}, {36, 34}, {22, 35}},
              {19, 8, 6, 5}),
    };
    return pieces;
}

void OreTemplates::Register() {
    dv::Templates::Register(ORE_ITEM, BuildOreItem);
    dv::Templates::Register(BURST_COIN, BuildBurstCoin);
}

}  // namespace deepvein
