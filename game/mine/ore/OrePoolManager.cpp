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
    if (_oreTemplate.empty()) return;
    if (!_poolRoot) _poolRoot = dv::SceneObject::Create("Pooled Ores", Owner());
    for (int i = 0; i < inCount; ++i) {
        dv::SceneObject* copy = dv::Templates::Instantiate(_oreTemplate, _poolRoot.Get());
        if (!copy) return;  // an unknown template is logged by the registry once per try
        auto* item = copy->GetComponent<OreItem>();
        if (!item) {
            dv::Log::Error("[OrePoolManager] The ore template \"" + _oreTemplate + "\" has no OreItem.");
            dv::SceneObject::Destroy(copy);
            return;
        }
        copy->SetActive(false);
        item->_pooled = true;
        _pooledOres.emplace_back(item);
    }
}

OreItem* OrePoolManager::GetOre() {
    // Items destroyed with a pile they were lent to leave dead entries behind.
    while (!_pooledOres.empty() && !_pooledOres.front()) _pooledOres.pop_front();
    if (_pooledOres.empty()) {
        ExpandPool(_expandAmount);
        dv::Log::Info(fmt::format("OrePool expanded by {0} items. Total pooled: {1}", _expandAmount,
                                  _pooledOres.size()));
    }
    if (_pooledOres.empty()) return nullptr;
    OreItem* item = _pooledOres.front().Get();
    _pooledOres.pop_front();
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
    if (static_cast<int>(_pooledOres.size()) >= _maxPoolSize || !_poolRoot) {
        dv::SceneObject::Destroy(inItem->Owner());
        return;
    }
    inItem->Owner()->SetParent(_poolRoot.Get(), false);
    inItem->SetActive(false);
    inItem->_pooled = true;
    _pooledOres.push_back(handle);
}

void OrePoolManager::ReturnAllToPool() {
    const auto active = _activeOres;
    for (const auto& handle : active) ReturnToPool(handle.Get());
    std::erase_if(_activeOres, [](const dv::Handle<OreItem>& h) { return !h; });
}

std::pair<int, int> OrePoolManager::GetPoolInfo() const {
    const auto queued =
        std::count_if(_pooledOres.begin(), _pooledOres.end(), [](const auto& h) { return bool(h); });
    const auto active =
        std::count_if(_activeOres.begin(), _activeOres.end(), [](const auto& h) { return bool(h); });
    return {static_cast<int>(queued), static_cast<int>(active)};
}

}  // namespace deepvein
