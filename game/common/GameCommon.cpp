/*
 * Answers questions about the device, paths and versions, and handles small text jobs, as
 * functions that mostly keep no state. The exceptions are the user agent, shared by UserAgent and
 * IsMobileDevice, and the clock offset, which lives in the running engine's store. The functions
 * that work on characters, Truncate, SeperatePriceString and Josa, share one UTF-8 decoder that
 * moves forward even over broken bytes. Josa finds the last character of a word and leaves the
 * choice of particle to GetJosa.
 */
#include "game/common/GameCommon.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/CommonExtensions.h"

namespace deepvein {
namespace {

constexpr char32_t HANGUL_FIRST = 44032;  // 가
constexpr char32_t HANGUL_LAST = 55203;   // 힣

// One code point from UTF-8 at ioPos; a broken byte reads as itself.
char32_t NextCodePoint(std::string_view inText, std::size_t& ioPos) {
    const auto lead = static_cast<unsigned char>(inText[ioPos]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    // A sequence cut off by the end of the text is read as a single byte, which avoids reading
    // past the end.
    if (ioPos + length > inText.size()) length = 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(inText[ioPos + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            code = lead;
            break;
        }
        code = (code << 6) | (next & 0x3F);
    }
    ioPos += length;
    return code;
}

// Steps back over at most three continuation bytes, the longest tail of a UTF-8 sequence. The text
// must not be empty, or the first subtraction wraps around.
char32_t LastCodePoint(std::string_view inText) {
    std::size_t start = inText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(inText[start]) & 0xC0) == 0x80 &&
           inText.size() - start < 4)
        --start;
    std::size_t pos = start;
    return NextCodePoint(inText, pos);
}

bool Contains(std::string_view inText, std::string_view inPart) {
    return inText.find(inPart) != std::string_view::npos;
}

// The particle pairs: (with a final consonant, without one).
struct JosaPair {
    std::string_view WithJong;
    std::string_view WithoutJong;
};
// Each form occurs once in the table, so looking up either form finds exactly one pair.
constexpr JosaPair JOSA_PAIRS[] = {
    {"을", "를"}, {"이", "가"},   {"은", "는"},       {"과", "와"},
    {"아", "야"}, {"으로", "로"}, {"이라고", "라고"}, {"이라", "라"},
};

}  // namespace

namespace {
struct ServerClockOffset {
    int Hours = 0;
};
}  // namespace

// Reading works without an engine, while SetTimeOffset needs a running one.
int GameCommon::TimeOffset() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? engine->Store<ServerClockOffset>().Hours : 0;
}

void GameCommon::SetTimeOffset(int inOffset) {
    dv::Engine::Current().Store<ServerClockOffset>().Hours = inOffset;
}

float GameCommon::DeltaTime() {
    return dv::Time::UnscaledDeltaTime();
}

bool GameCommon::IsMobile() {
    return dv::Application::IsMobilePlatform() || dv::Application::Platform() == dv::EPlatform::Android;
}

// The words "null" and "none" count as empty here too, so they also lead to the device text.
std::string GameCommon::UserAgent() {
    if (!CommonExtensions::IsNullOrEmpty(_userAgent)) return *_userAgent;
    return dv::Application::DeviceModel() + " | " + dv::Application::Info().OperatingSystem;
}

// The tablet tests must come first, because a tablet's agent can also contain marks from the list
// below, such as "Android". An Android agent without "Mobile" is taken for a tablet. Matching is
// case-sensitive.
bool GameCommon::IsMobileDevice() {
    if (CommonExtensions::IsNullOrEmpty(_userAgent)) return false;
    const std::string_view agent = *_userAgent;
    if (Contains(agent, "iPad")) return false;
    if (Contains(agent, "Android") && !Contains(agent, "Mobile")) return false;
    for (std::string_view mark :
         {"Android", "iPhone", "iPad", "iPod", "BlackBerry", "IEMobile", "Opera Mini", "Mobile", "Mobi"})
        if (Contains(agent, mark)) return true;
    return false;
}

std::string GameCommon::localSavePath() {
    return dv::Application::PersistentDataPath();
}

std::string GameCommon::cdnAssetbundlePath() {
    return CDN_PATH().value_or("") + "/assetbundles/" + "aos" + "/";
}

std::string GameCommon::streamingAssetPath() {
    const std::string& path = dv::Application::ShippedDataPath();
    // A path that is already an address must not get a second scheme in front.
    if (Contains(path, "://")) return path;
    return "file://" + path;
}

std::string GameCommon::DeviceUniqueIdentifier() {
    return dv::Application::DeviceUniqueIdentifier();
}
std::string GameCommon::DeviceName() {
    return dv::Application::DeviceName();
}
std::string GameCommon::ClientVersion() {
    return dv::Application::Version();
}

std::optional<Json> GameCommon::Hash(std::initializer_list<Json> inArgs) {
    if (inArgs.size() % 2 != 0) {
        dv::Log::Error("Hash requires an even number of arguments!");
        return std::nullopt;
    }
    Json table = Json::object();
    for (auto it = inArgs.begin(); it != inArgs.end(); it += 2) {
        // Keys that are not strings become their JSON text, so 5 and "5" name the same member, and
        // the later value replaces the earlier one.
        const std::string key = it->is_string() ? it->get<std::string>() : it->dump();
        table[key] = *(it + 1);
    }
    return table;
}

// The start position only counts toward the limit; the kept text begins at the first character.
// For "abcdefgh" with start 0 and length 5, 5 is less than 8, so four characters stay and the
// result is "abcd..".
std::string GameCommon::Truncate(const std::optional<std::string>& inText, int inStartPos, int inLength) {
    if (!inText) return "";
    const std::string& text = *inText;
    std::vector<std::size_t> starts;  // byte offset of each code point
    for (std::size_t pos = 0; pos < text.size();) {
        starts.push_back(pos);
        NextCodePoint(text, pos);
    }
    const auto count = static_cast<std::int64_t>(starts.size());
    if (static_cast<std::int64_t>(inStartPos) + inLength >= count) return text;
    const std::int64_t keep = std::max<std::int64_t>(0, std::min<std::int64_t>(inLength - 1, count));
    return text.substr(0, starts[static_cast<std::size_t>(keep)]) + "..";
}

// Built on the first call and shared afterwards, since compiling a regex is costly.
const std::regex& GameCommon::ItemIdPattern() {
    // Groups 1, 2 and 3 are type, sub and count.
    static const std::regex pattern("([0-9]+):([0-9]+):([0-9]+)");
    return pattern;
}

// Searches rather than matching the whole text, so "x1:2:3" also gives 1, 2 and 3. The outputs are
// written only after all three numbers have been read, so a failure leaves no partial result.
bool GameCommon::ExtractItemID(std::string_view inItemID, int& outType, int& outItem,
                               std::int64_t& outCount) {
    outType = 0;
    outItem = 0;
    outCount = 0;
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(inItemID.begin(), inItemID.end(), match, ItemIdPattern())) return false;
    auto read = [&match](int inGroup, std::int64_t inMax, std::int64_t& outValue) {
        outValue = 0;
        for (auto it = match[inGroup].first; it != match[inGroup].second; ++it) {
            // Tests before multiplying so the value cannot overflow. With a limit of 2147483647
            // and 214748364 read so far, a next digit 7 passes, while 8 lowers the bound to
            // 214748363 and fails.
            if (outValue > (inMax - (*it - '0')) / 10) return false;
            outValue = outValue * 10 + (*it - '0');
        }
        return true;
    };
    std::int64_t type = 0, item = 0, count = 0;
    if (!read(1, std::numeric_limits<int>::max(), type) || !read(2, std::numeric_limits<int>::max(), item) ||
        !read(3, std::numeric_limits<std::int64_t>::max(), count))
        return false;
    outType = static_cast<int>(type);
    outItem = static_cast<int>(item);
    outCount = count;
    return true;
}

// Packs each version into one number: 1.2.3 becomes 1002003, and 1.2 becomes 1002000. The order
// holds only while the second and third parts stay below 1000. A part that does not parse counts
// as 0, and a fourth part is ignored.
int GameCommon::CheckVersion(std::string_view inCurrent, std::string_view inTarget) {
    auto value = [](std::string_view inVersion) {
        std::int64_t parts[3] = {0, 0, 0};
        for (std::int64_t& part : parts) {
            const std::size_t dot = inVersion.find('.');
            part = CommonExtensions::ToInt(inVersion.substr(0, dot));
            if (dot == std::string_view::npos) break;
            inVersion.remove_prefix(dot + 1);
        }
        return parts[0] * 1'000'000 + parts[1] * 1'000 + parts[2];
    };
    const std::int64_t current = value(inCurrent), target = value(inTarget);
    return current > target ? 1 : current < target ? -1 : 0;
}

// Accepts whole Unicode blocks, so its ranges reach slightly further than those in IsKorean, which
// stops at the last syllable, 55203.
bool GameCommon::IsValidCharacter(int inCode) {
    return (inCode >= 0 && inCode <= 127) || (inCode >= 4352 && inCode <= 4607) ||
           (inCode >= 12592 && inCode <= 12687) || (inCode >= 44032 && inCode <= 55215);
}

bool GameCommon::IsKorean(char32_t inCh) {
    return (inCh >= HANGUL_FIRST && inCh <= HANGUL_LAST) || (inCh >= 12593 && inCh <= 12686);
}

// "₩1,200" gives "₩" and "1,200" with the symbol in front; "1,200원" gives "원" and "1,200" with it
// behind. Only the first byte decides the side, and spaces are dropped. The price must not be a
// view of either output string, as both are cleared first.
void GameCommon::SeperatePriceString(std::string_view inPrice, std::string& outSymbol, std::string& outNumber,
                                     bool& outSymbolFront) {
    outSymbol.clear();
    outNumber.clear();
    outSymbolFront = true;
    if (inPrice.empty()) return;
    outSymbolFront = !(inPrice.front() >= '0' && inPrice.front() <= '9');
    for (std::size_t pos = 0; pos < inPrice.size();) {
        const std::size_t start = pos;
        const char32_t code = NextCodePoint(inPrice, pos);
        if ((code >= '0' && code <= '9') || code == ',' || code == '.') {
            outNumber.push_back(static_cast<char>(code));
        } else if (code != ' ') {
            outSymbol.append(inPrice.substr(start, pos - start));
        }
    }
}

// Syllables are laid out in runs of 28, one per final consonant, with the first of each run having
// none. For 산, 49328 - 44032 = 5296, and 5296 % 28 = 4, so it has one and 를 becomes 을. After a
// word not ending in a Hangul syllable, the particle is returned as given.
std::string GameCommon::Josa(std::string_view inS, std::string_view inT) {
    if (inS.empty()) return "";
    const char32_t last = LastCodePoint(inS);
    if (last < HANGUL_FIRST || last > HANGUL_LAST) return std::string(inT);
    return GetJosa(inT, (last - HANGUL_FIRST) % 28 != 0);
}

// Either form of a pair may be passed in; a particle outside the table comes back unchanged.
std::string GameCommon::GetJosa(std::string_view inJosa, bool inJong) {
    for (const JosaPair& pair : JOSA_PAIRS)
        if (inJosa == pair.WithJong || inJosa == pair.WithoutJong)
            return std::string(inJong ? pair.WithJong : pair.WithoutJong);
    return std::string(inJosa);
}

}  // namespace deepvein
