#include "game/mine/ore/OrePoolManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/mine/ore/OreItem.h"

namespace deepvein {

void OrePoolManager::Awake() {
    SingletonMono<OrePoolManager>::Awake();
}

void OrePoolManager::Initialize(const std::string& inTemplate, int inSize) {
    if (!_poolRoot) {
        _poolRoot = dv::SceneObject::Create("Pooled Ores", Owner());
        if (_oreTemplate.empty()) dv::Log::Error("[OrePoolManager] The ore template is not assigned.");
    }
    _oreTemplate = inTemplate;
    _initialPoolSize = inSize;
    ExpandPool(inSize);
}

void OrePoolManager::ExpandPool(int inCount) {
    if (_oreTemplate.empty() || inCount <= 0) return;
    if (!_poolRoot) _poolRoot = dv::SceneObject::Create("Pooled Ores", Owner());
    // An unknown template is logged by the registry once per try, as when the items were made at once.
    if (!dv::Templates::Exists(_oreTemplate)) {
        dv::Templates::Instantiate(_oreTemplate, _poolRoot.Get());
        return;
    }
    if (!_pooledOres.empty() && _pooledOres.back().Unmade > 0)
        _pooledOres.back().Unmade += inCount;
    else
        _pooledOres.push_back({{}, inCount});
    _queuedCount += static_cast<std::size_t>(inCount);
}

OreItem* OrePoolManager::MakeItem() {
    dv::SceneObject* copy = dv::Templates::Instantiate(_oreTemplate, _poolRoot.Get());
    if (!copy) return nullptr;
    auto* item = copy->GetComponent<OreItem>();
    if (!item) {
        dv::Log::Error("[OrePoolManager] The ore template \"" + _oreTemplate + "\" has no OreItem.");
        dv::SceneObject::Destroy(copy);
        return nullptr;
    }
    copy->SetActive(false);
    item->_pooled = true;
    return item;
}

OreItem* OrePoolManager::TakeFront() {
    while (!_pooledOres.empty()) {
        Queued& front = _pooledOres.front();
        if (front.Unmade == 0) {
            OreItem* item = front.Item.Get();
            _pooledOres.pop_front();
            --_queuedCount;
            // Items destroyed with a pile they were lent to leave dead entries behind.
            if (item) return item;
            continue;
        }
        // Items not made yet would have gone with a pool root that is gone, and a template that
        // cannot be made would have stopped the filling there: the run is dropped whole.
        OreItem* item = _poolRoot ? MakeItem() : nullptr;
        const int taken = item ? 1 : front.Unmade;
        front.Unmade -= taken;
        _queuedCount -= static_cast<std::size_t>(taken);
        if (front.Unmade == 0) _pooledOres.pop_front();
        if (item) return item;
    }
    return nullptr;
}

OreItem* OrePoolManager::GetOre() {
    OreItem* item = TakeFront();
    if (!item) {
        ExpandPool(_expandAmount);
        dv::Log::Info(
            fmt::format("OrePool expanded by {0} items. Total pooled: {1}", _expandAmount, _queuedCount));
        item = TakeFront();
    }
    if (!item) return nullptr;
    item->_pooled = false;
    item->SetActive(true);
    item->_lentSlot = static_cast<int>(_activeOres.size());
    _activeOres.emplace_back(item);
    return item;
}

void OrePoolManager::ReturnToPool(OreItem* inItem) {
    if (!inItem) return;
    const dv::Handle<OreItem> handle(inItem);
    // The item knows its place, so a return costs the same however many items are out.
    if (const auto slot = static_cast<std::size_t>(inItem->_lentSlot);
        inItem->_lentSlot >= 0 && slot < _activeOres.size() && _activeOres[slot] == handle) {
        _activeOres[slot] = _activeOres.back();
        _activeOres.pop_back();
        if (slot < _activeOres.size())
            if (OreItem* moved = _activeOres[slot].Get()) moved->_lentSlot = static_cast<int>(slot);
    }
    inItem->_lentSlot = -1;
    if (inItem->_pooled) return;
    if (_queuedCount >= static_cast<std::size_t>(std::max(_maxPoolSize, 0)) || !_poolRoot) {
        dv::SceneObject::Destroy(inItem->Owner());
        return;
    }
    inItem->Owner()->SetParent(_poolRoot.Get(), false);
    inItem->SetActive(false);
    inItem->_pooled = true;
    _pooledOres.push_back({handle, 0});
    ++_queuedCount;
}

void OrePoolManager::ReturnAllToPool() {
    const auto active = _activeOres;
    for (const auto& handle : active) ReturnToPool(handle.Get());
    std::erase_if(_activeOres, [](const dv::Handle<OreItem>& h) { return !h; });
}

std::pair<int, int> OrePoolManager::GetPoolInfo() const {
    // Items not made yet count while the root they would stand under lives.
    const bool rooted = bool(_poolRoot);
    int queued = 0;
    for (const Queued& entry : _pooledOres)
        queued += entry.Unmade > 0 ? (rooted ? entry.Unmade : 0) : bool(entry.Item);
    const auto active =
        std::count_if(_activeOres.begin(), _activeOres.end(), [](const auto& h) { return bool(h); });
    return {queued, static_cast<int>(active)};
}

}  // namespace deepvein
