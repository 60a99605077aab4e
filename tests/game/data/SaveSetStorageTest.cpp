// The five stores as one save: whatever moment a kill or a failing disk cuts a save
// short, the next start reads the whole previous save or the whole new one.
#include "game/data/SaveSetStorage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/game/data/DataTestSupport.h"

namespace deepvein {
namespace {

// Prefix and key of each store. SaveOnDisk takes the first one as its reference and compares the
// others with it.
const std::vector<std::pair<std::string, std::string>> STORES = {{"FACILITY_DATA", "facility_list"},
                                                                 {"FOREMAN_DATA", "foreman_list"},
                                                                 {"USER_DATA", "user_data"},
                                                                 {"TUTORIAL_DATA", "tutorial_data"},
                                                                 {"GAME_PROGRESS", "game_progress"}};

// The text names both store and save, as in USER_DATA#2, so bytes that land under the wrong store
// fail a comparison just as bytes of the wrong save do.
dv::Bytes Version(const std::string& inStore, int inSave) {
    const std::string text = inStore + "#" + std::to_string(inSave);
    return {text.begin(), text.end()};
}

// The storage of a process that is killed after a number of writes and deletes: the
// operation at the kill and every later one never reach the disk.
class KilledStorage final : public IStorageStrategy {
public:
    // The disk is held by reference and has to outlive this object; what was written before the
    // kill stays there for the next start to read.
    KilledStorage(test::MemoryStorage& inDisk, int inOperationsLeft)
        : _disk(inDisk), _left(inOperationsLeft) {}
    // Reads cost nothing and go on working after the kill, so only changes to the disk count.
    std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) override {
        return _disk.Read(inPrefix, inKey);
    }
    void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) override {
        // Spending comes first: the throw has to leave the disk untouched.
        Spend();
        _disk.Write(inPrefix, inKey, inData);
    }
    void Delete(const std::string& inPrefix, const std::string& inKey) override {
        Spend();
        _disk.Delete(inPrefix, inKey);
    }
    void Clear(const std::string& inPrefix) override {
        Spend();
        _disk.Clear(inPrefix);
    }

private:
    void Spend() {
        // With 1 left, the first call compares 1 and passes, the second compares 0 and throws. The
        // count goes on falling below zero, so every later call throws too.
        if (_left-- <= 0) throw std::runtime_error("killed");
    }
    test::MemoryStorage& _disk;
    int _left;
};

// Entries written inside a set are held back until CommitSet, so a disk that fails shows up there,
// as an exception that leaves this function.
void SaveAll(SaveSetStorage& ioStorage, int inSave) {
    ioStorage.BeginSet();
    for (const auto& [prefix, key] : STORES) ioStorage.Write(prefix, key, Version(prefix, inSave));
    ioStorage.CommitSet();
}

// The save every store reads as in a new run over the disk; -1 when they disagree.
int SaveOnDisk(test::MemoryStorage& inDisk) {
    auto disk = std::shared_ptr<IStorageStrategy>(&inDisk, [](IStorageStrategy*) {});
    SaveSetStorage storage(disk);
    // Recover has to run before the first read, as on a real start. It finishes or drops a journal
    // it finds, so calling SaveOnDisk may change the disk it looks at.
    storage.Recover();
    int seen = -2;
    // Tries saves 0 to 2 on the first store. If none fits, seen stays -2, and the loop below
    // compares with texts such as FACILITY_DATA#-2, which no test writes, so the answer is -1. A
    // first store at save 2 beside another at save 1 gives -1 as well.
    for (int save = 0; save < 3 && seen == -2; ++save)
        if (storage.Read(STORES[0].first, STORES[0].second) == Version(STORES[0].first, save)) seen = save;
    for (const auto& [prefix, key] : STORES)
        if (storage.Read(prefix, key) != Version(prefix, seen)) return -1;
    return seen;
}

TEST(SaveSetStorageTest, AKillAtAnyWriteLeavesTheWholePreviousSaveOrTheWholeNewOne) {
    // Writing a set takes the journal, five entries and the journal's removal: a kill after all
    // seven of them is no kill.
    for (int operationsBeforeKill = 0; operationsBeforeKill < 7; ++operationsBeforeKill) {
        SCOPED_TRACE("killed after " + std::to_string(operationsBeforeKill) + " operations");
        test::MemoryStorage disk;
        {
            SaveSetStorage healthy(std::shared_ptr<IStorageStrategy>(&disk, [](IStorageStrategy*) {}));
            SaveAll(healthy, 1);
        }
        // With 3 operations, the journal and two entries reach the disk and the third entry
        // throws: two stores are new and three old until a start finishes the set from the
        // journal. With 6, all entries are new and only the journal's removal is missing.
        SaveSetStorage dying(std::make_shared<KilledStorage>(disk, operationsBeforeKill));
        EXPECT_THROW(SaveAll(dying, 2), std::runtime_error);
        // Once the journal is on disk the new save is the one a start finishes.
        EXPECT_EQ(SaveOnDisk(disk), operationsBeforeKill == 0 ? 1 : 2);
        EXPECT_FALSE(disk.Read(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY));
    }
}

TEST(SaveSetStorageTest, AnEntryThatCannotBeWrittenIsFinishedByTheNextWriteOrStart) {
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "the game restarts" : "the game goes on");
        test::MemoryStorage disk;
        auto shared = std::shared_ptr<IStorageStrategy>(&disk, [](IStorageStrategy*) {});
        SaveSetStorage storage(shared);
        SaveAll(storage, 1);
        // Only this entry fails. The journal has another key and is written before it, so save 2
        // is already settled when the exception comes.
        disk.FailingKeys["user_data"] = true;
        EXPECT_THROW(SaveAll(storage, 2), std::runtime_error);
        // Until it is finished, the running game reads the save it made.
        for (const auto& [prefix, key] : STORES) EXPECT_EQ(storage.Read(prefix, key), Version(prefix, 2));
        disk.FailingKeys.clear();
        if (restarts) {
            EXPECT_EQ(SaveOnDisk(disk), 2);
        } else {
            // A write outside any set and to a store that has no part in the unfinished save.
            storage.Write("OTHER", "other", {1});
            EXPECT_EQ(SaveOnDisk(disk), 2);
            EXPECT_TRUE(disk.Read("OTHER", "other"));
        }
        EXPECT_FALSE(disk.Read(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY));
    }
}

TEST(SaveSetStorageTest, AJournalThatCannotBeWrittenLeavesThePreviousSaveAndTheNextSaveWritesAll) {
    test::MemoryStorage disk;
    SaveSetStorage storage(std::shared_ptr<IStorageStrategy>(&disk, [](IStorageStrategy*) {}));
    SaveAll(storage, 1);
    // The journal is written before any entry, so its failure must leave all five entries at save
    // 1.
    disk.FailingKeys[SaveSetStorage::JOURNAL_KEY] = true;
    EXPECT_THROW(SaveAll(storage, 2), std::runtime_error);
    EXPECT_EQ(SaveOnDisk(disk), 1);
    disk.FailingKeys.clear();
    // The same bytes as in the failed attempt. They must not count as already written, or the disk
    // would stay at save 1.
    SaveAll(storage, 2);
    EXPECT_EQ(SaveOnDisk(disk), 2);
}

TEST(SaveSetStorageTest, ADamagedJournalIsLoggedAndRemovedAndThePreviousSaveStays) {
    SaveSetStorage::Entries newer;
    for (const auto& [prefix, key] : STORES) newer[{prefix, key}] = Version(prefix, 2);
    // The journal holds save 2 while the disk holds save 1, so a damaged journal that was applied
    // after all would show as 2 or, applied in part, as -1.
    const dv::Bytes whole = SaveSetStorage::EncodeJournal(newer);
    dv::Bytes flipped = whole;
    flipped[whole.size() / 2] ^= 0x40;
    const dv::Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size()) - 1);
    // The flipped bit and the missing last byte both break the digest check. The empty entry is a
    // journal that exists but holds nothing: it has to be reported and removed, not taken for a
    // missing one.
    for (const auto& damaged : {flipped, cut, dv::Bytes{}}) {
        test::MemoryStorage disk;
        SaveSetStorage storage(std::shared_ptr<IStorageStrategy>(&disk, [](IStorageStrategy*) {}));
        SaveAll(storage, 1);
        // Goes straight to the disk, past the SaveSetStorage, which would not write such bytes
        // itself.
        disk.Write(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY, damaged);
        // Starts after the healthy save, so the single error counted below belongs to the
        // recovery.
        dv::LogCapture logs;
        EXPECT_EQ(SaveOnDisk(disk), 1);
        ASSERT_EQ(logs.Texts(dv::ELogLevel::Error).size(), 1u);
        EXPECT_NE(logs.Texts(dv::ELogLevel::Error)[0].find("[SaveSetStorage]"), std::string::npos);
        EXPECT_FALSE(disk.Read(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY));
    }
}

TEST(SaveSetStorageTest, TheJournalReadsBackWholeAndNoShorterPieceOfItReads) {
    // Covers an empty key, an empty prefix, empty data, and 300 bytes, a length that does not fit
    // in one byte.
    SaveSetStorage::Entries entries = {
        {{"A", "a"}, {1, 2, 3}}, {{"B", ""}, {}}, {{"", "c"}, dv::Bytes(300, 7)}};
    const dv::Bytes journal = SaveSetStorage::EncodeJournal(entries);
    EXPECT_EQ(SaveSetStorage::DecodeJournal(journal), entries);
    for (std::size_t length = 0; length < journal.size(); ++length)
        EXPECT_FALSE(SaveSetStorage::DecodeJournal(std::span(journal).first(length))) << length;
    // The journal has to end exactly at its digest, so one extra byte is refused as well.
    dv::Bytes longer = journal;
    longer.push_back(0);
    EXPECT_FALSE(SaveSetStorage::DecodeJournal(longer));
}

// Entries out of order or twice, under a digest that holds: not a journal this game wrote.
TEST(SaveSetStorageTest, AJournalWithEntriesOutOfOrderOrTwiceDoesNotRead) {
    // Writes a text as the journal stores it: four length bytes, lowest first, then the text. The
    // word data becomes 4, 0, 0, 0 and its four letters.
    auto piece = [](dv::Bytes& ioBytes, std::string_view inText) {
        const auto size = static_cast<std::uint32_t>(inText.size());
        for (int shift = 0; shift < 32; shift += 8)
            ioBytes.push_back(static_cast<std::uint8_t>(size >> shift));
        ioBytes.insert(ioBytes.end(), inText.begin(), inText.end());
    };
    auto journal = [&](std::vector<std::pair<std::string, std::string>> inKeys) {
        // Six letters of header, then the number of entries in four bytes, lowest first. Only the
        // low byte is filled, so this helper is good for fewer than 256 entries.
        dv::Bytes bytes{'D', 'V', 'S', 'E', 'T', '1', static_cast<std::uint8_t>(inKeys.size()), 0, 0, 0};
        for (const auto& [prefix, key] : inKeys) {
            piece(bytes, prefix);
            piece(bytes, key);
            piece(bytes, "data");
        }
        const dv::Bytes digest = dv::Crypto::Sha256(bytes);
        bytes.insert(bytes.end(), digest.begin(), digest.end());
        return bytes;
    };
    // The control case: it shows that the hand-built layout is right, so the two refusals below
    // can only come from the order and the repetition.
    EXPECT_TRUE(SaveSetStorage::DecodeJournal(journal({{"A", "a"}, {"B", "b"}})));
    EXPECT_FALSE(SaveSetStorage::DecodeJournal(journal({{"B", "b"}, {"A", "a"}})));
    EXPECT_FALSE(SaveSetStorage::DecodeJournal(journal({{"A", "a"}, {"A", "a"}})));
}

TEST(SaveSetStorageTest, AnAbandonedSetWritesNothing) {
    test::MemoryStorage disk;
    SaveSetStorage storage(std::shared_ptr<IStorageStrategy>(&disk, [](IStorageStrategy*) {}));
    SaveAll(storage, 1);
    const int writes = disk.Writes;
    storage.BeginSet();
    storage.Write("USER_DATA", "user_data", Version("USER_DATA", 2));
    // Inside a set, reads see the entries held back so far; once the set is abandoned they see the
    // disk again, where save 1 was never touched.
    EXPECT_EQ(storage.Read("USER_DATA", "user_data"), Version("USER_DATA", 2));
    storage.AbandonSet();
    EXPECT_EQ(storage.Read("USER_DATA", "user_data"), Version("USER_DATA", 1));
    EXPECT_EQ(disk.Writes, writes);
}

}  // namespace
}  // namespace deepvein
