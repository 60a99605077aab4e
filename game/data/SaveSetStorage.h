#pragma once
// The five stores are one save. A save set's writes go first, whole, into one journal
// entry and only then into the stores' own entries, so a kill at any moment leaves
// either the previous save or a complete journal of the new one, which the next start
// finishes. The stores keep their own entries, names and layout.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/data/IStorageStrategy.h"

namespace deepvein {

/// A storage over another that can write several entries as one.
class SaveSetStorage final : public IStorageStrategy {
public:
    /// Where the journal lives in the inner storage (file "c2F2ZV9zZXQ=.dat").
    static constexpr const char* JOURNAL_PREFIX = "SAVE_SET";
    static constexpr const char* JOURNAL_KEY = "save_set";
    static constexpr const char* LOG_TAG = "[SaveSetStorage]";

    explicit SaveSetStorage(std::shared_ptr<IStorageStrategy> inInner);

    /// Pending writes of an open set first, then a journal not yet applied, then the inner storage.
    std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) override;
    /// Inside a set the write waits for CommitSet; outside one it is written at once (after
    /// finishing a journal an earlier failure left).
    void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) override;
    void Delete(const std::string& inPrefix, const std::string& inKey) override;
    void Clear(const std::string& inPrefix) override;

    /// Starts collecting writes; a set already open is dropped.
    void BeginSet();
    /// Writes the journal, then every entry, then removes the journal. Throws when the
    /// journal cannot be written (the previous save stays whole) or an entry cannot (the
    /// journal stays and is finished by the next write or start).
    void CommitSet();
    /// Drops the open set's writes; nothing of them is written.
    void AbandonSet();
    /// Finishes a journal that a previous run wrote whole and did not finish applying.
    /// Returns whether there was one. A damaged journal is logged and removed: the
    /// entries it stood for were never touched.
    bool Recover();

    /// The journal's bytes for these writes, and back: for the tests and the fuzzer.
    using Entries = std::map<std::pair<std::string, std::string>, dv::Bytes>;
    static dv::Bytes EncodeJournal(const Entries& inEntries);
    /// None for bytes that are no whole journal.
    static std::optional<Entries> DecodeJournal(std::span<const std::uint8_t> inBytes);

private:
    void ApplyOutstanding();

    std::shared_ptr<IStorageStrategy> _inner;
    bool _isCollecting = false;
    Entries _pending;
    // A journal on storage whose entries are not all written yet.
    Entries _outstanding;
};

}  // namespace deepvein
