#pragma once
// The two shapes of a data manager, over the records' field tables: one record in
// one entry of a secure store (RecordStore), or a list of keyed records in one
// entry (RecordListStore). Loading never stops the game: what cannot be read is
// logged with the manager's tag and left at its default, and nothing is written
// until the next save.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/common/FieldTable.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/RecordMembers.h"
#include "game/data/SecureStore.h"

namespace deepvein {

/// Where a manager keeps its data, and the tag its messages start with.
struct StoreNames {
    const char* LogTag;    ///< "[UserDataManager]"
    const char* Prefix;    ///< "USER_DATA"
    const char* EntryKey;  ///< "user_data"
};

/// How a single record goes to and from its entry: by its field table, member by member.
template <HasFieldTable TRecord>
struct TableRecordCodec {
    static Json Encode(const TRecord& inRecord) { return JsonDecoderExtensions::EncodeToJson(inRecord); }
    /// Members missing from the entry keep the constructor's values; a member that
    /// cannot be read keeps it too and is reported through inError.
    static TRecord Decode(const Json& inStored, const std::function<void(const std::string&)>& inError) {
        TRecord record{};
        JsonDecoderExtensions::DecodeEachField(
            record, inStored, [&](std::string_view inField, const char* inWhat) {
                inError("Error in Initialize: member '" + std::string(inField) + "': " + inWhat);
            });
        return record;
    }
};

/// One record kept under one entry; TCodec turns it to and from JSON.
template <class TRecord, class TCodec = TableRecordCodec<TRecord>>
class RecordStore {
public:
    /// inFresh is what a first start, a damaged entry and Clear give.
    RecordStore(StoreNames inNames, TRecord inFresh, std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : _names(inNames),
          _store(inNames.Prefix, std::move(inKeyProvider), std::move(inStorageStrategy)),
          _fresh(std::move(inFresh)),
          _record(_fresh) {}

    /// Loads the record; an absent or damaged entry gives the fresh record.
    void Initialize() {
        try {
            const Json stored = _store.Get(_names.EntryKey, Json());
            _record = stored.is_null()
                          ? _fresh
                          : TCodec::Decode(stored, [this](const std::string& inLine) { Error(inLine); });
        } catch (const std::exception& e) {
            Error(std::string("Error in Initialize: ") + e.what());
            _record = _fresh;
        }
    }
    /// Encrypts and writes the record; a failure is logged, the record stays in memory and
    /// false comes back.
    bool SaveData() {
        try {
            _store.Set(_names.EntryKey, TCodec::Encode(_record));
            _store.SaveChanges();
            return true;
        } catch (const std::exception& e) {
            Error(std::string("Error in SaveData: ") + e.what());
            return false;
        }
    }
    /// Makes the fresh record current, writes it at once and reports a change.
    void Clear() {
        _record = _fresh;
        SaveData();
        OnDataChanged.Raise();
    }

    /// The record itself; callers may change it and leave it to the next save.
    TRecord& Record() { return _record; }
    const TRecord& Record() const { return _record; }
    /// Runs the action on the record and reports a change (no action: nothing happens).
    void Update(const std::function<void(TRecord&)>& inUpdateAction) {
        if (!inUpdateAction) return;
        inUpdateAction(_record);
        OnDataChanged.Raise();
    }

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

protected:
    /// An error line of this manager: its tag, then the text.
    void Error(const std::string& inText) const { dv::Log::Error(std::string(_names.LogTag) + " " + inText); }

private:
    StoreNames _names;
    SecureStore _store;
    TRecord _fresh;
    TRecord _record;
};

/// How a list manager reads its members.
struct ListRules {
    /// Names the records in error lines: "Error loading <noun> data: ".
    const char* RecordNoun;
    /// Members that are not objects are passed over without a word (other data may share the entry).
    bool IgnoresNonObjects = false;
};

/// Records filed by key under one entry, in filing order, handed out shared: every
/// holder sees changes made through another. A member is read only when every
/// required field of the record's table is there and valid (and, for a record with a
/// Validate() that throws, when it passes that); others are skipped, logged.
template <HasFieldTable TRecord>
class RecordListStore {
public:
    /// Records are shared: every holder sees changes made through another.
    using RecordPtr = std::shared_ptr<TRecord>;

    RecordListStore(StoreNames inNames, ListRules inRules,
                    std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                    std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : _names(inNames),
          _rules(inRules),
          _store(inNames.Prefix, std::move(inKeyProvider), std::move(inStorageStrategy)) {}

    /// Loads the entry; a bad member is logged and skipped, the others load under their stored names.
    void Initialize() {
        _records.clear();
        try {
            const Json stored = _store.Get(_names.EntryKey, Json::object());
            for (const auto& [key, member] : stored.items()) {
                if (!member.is_object() && _rules.IgnoresNonObjects) continue;
                try {
                    auto record = std::make_shared<TRecord>();
                    RecordMembers::ReadRequiredFields(*record, member);
                    JsonDecoderExtensions::DecodeFromJsonAutomatic(*record, member);
                    // A record that knows values its fields cannot hold checks them here.
                    if constexpr (requires(const TRecord& inRecord) { inRecord.Validate(); })
                        record->Validate();
                    _records.emplace_back(key, std::move(record));
                } catch (const std::exception& e) {
                    Error(std::string("Error loading ") + _rules.RecordNoun + " data: " + e.what());
                }
            }
        } catch (const std::exception& e) {
            Error(std::string("Error in Initialize: ") + e.what());
            _records.clear();
        }
    }
    /// Encrypts and writes every record; a failure is logged and false comes back.
    bool SaveData() {
        try {
            Json list = Json::object();
            for (const auto& [key, record] : _records)
                list[key] = JsonDecoderExtensions::EncodeToJson(*record);
            _store.Set(_names.EntryKey, std::move(list));
            _store.SaveChanges();
            return true;
        } catch (const std::exception& e) {
            Error(std::string("Error in SaveData: ") + e.what());
            return false;
        }
    }
    /// Forgets every record, writes the empty list at once and reports a change.
    void Clear() {
        _records.clear();
        SaveData();
        OnDataChanged.Raise();
    }

    /// The filed records in filing order.
    std::vector<RecordPtr> All() const {
        std::vector<RecordPtr> records;
        records.reserve(_records.size());
        for (const auto& entry : _records) records.push_back(entry.second);
        return records;
    }

    /// Takes out every record the test refuses and returns how many went; reports a change when any did.
    std::size_t KeepOnly(const std::function<bool(const TRecord&)>& inKeep) {
        const auto gone =
            std::erase_if(_records, [&](const auto& inEntry) { return !inKeep(*inEntry.second); });
        if (gone > 0) OnDataChanged.Raise();
        return gone;
    }

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

protected:
    /// The filed records with their keys, in filing order.
    const std::vector<std::pair<std::string, RecordPtr>>& Entries() const { return _records; }
    /// The record filed under the key, or null.
    RecordPtr Find(std::string_view inKey) const {
        for (const auto& [key, record] : _records)
            if (key == inKey) return record;
        return nullptr;
    }
    /// Files this very record under its key (replacing what was there) and reports a change.
    void File(const RecordPtr& inRecord) {
        if (!inRecord) return;
        std::string key = inRecord->GetKey();
        bool filed = false;
        for (auto& [entryKey, record] : _records) {
            if (entryKey == key) {
                record = inRecord;
                filed = true;
                break;
            }
        }
        if (!filed) _records.emplace_back(std::move(key), inRecord);
        OnDataChanged.Raise();
    }
    /// Takes the key's record out; reports a change when there was one.
    void Remove(std::string_view inKey) {
        if (std::erase_if(_records, [&](const auto& inEntry) { return inEntry.first == inKey; }) > 0)
            OnDataChanged.Raise();
    }
    /// An error line of this manager: its tag, then the text.
    void Error(const std::string& inText) const { dv::Log::Error(std::string(_names.LogTag) + " " + inText); }

private:
    StoreNames _names;
    ListRules _rules;
    SecureStore _store;
    std::vector<std::pair<std::string, RecordPtr>> _records;
};

}  // namespace deepvein
