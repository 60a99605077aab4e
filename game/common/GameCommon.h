#pragma once
// Game-wide constants and facts: frame rates, platform keys, paths, device facts,
// the game's time zone, version comparison and a few text utilities.
#include <chrono>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace deepvein {

/// A moment in UTC to the microsecond (the same alias as the server clock's); zero is 1970-01-01 00:00:00.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
/// JSON with members kept in the order they were written.
using Json = nlohmann::ordered_json;

/// Market (store) keys; the game ships on the first one.
enum class EOSKey : int { a = 0 };

/// Constants and facts of the whole game; the only state is the user agent (a fact of the device) and
/// TimeOffset (the running engine's).
class GameCommon {
public:
    GameCommon() = delete;

    /// Target frame rate while the game is in front.
    static constexpr int DEFAULT_FRAME_RATE = 60;
    /// Target frame rate while the game is paused.
    static constexpr int PAUSE_FRAME_RATE = 15;
    /// Hours added to a UTC time to get the game's local time.
    static constexpr int TIME_ZONE = 9;
    /// Offset in hours kept for the server clock: the running engine's, 0 in a new one (and without one).
    static int TimeOffset();
    /// Keeps the offset for the running engine; throws std::logic_error when there is none.
    static void SetTimeOffset(int inOffset);

    /// Platform keys of Android, iOS, PC, Windows and macOS.
    static constexpr std::string_view ID_AOS = "aos";
    static constexpr std::string_view ID_IOS = "ios";
    static constexpr std::string_view ID_PC = "pc";
    static constexpr std::string_view ID_WIN = "win";
    static constexpr std::string_view ID_OSX = "osx";

    /// Unscaled frame time in seconds (miners' timers ignore the time scale).
    static float DeltaTime();
    /// 1 January 1970, 00:00:00.
    static DateTime Time1970() { return DateTime{}; }
    /// UTC plus TIME_ZONE hours.
    static DateTime ConvertToLocalTime(DateTime inUtc) { return inUtc + std::chrono::hours(TIME_ZONE); }
    /// Local time minus TIME_ZONE hours.
    static DateTime ConvertToUTCTime(DateTime inLocal) { return inLocal - std::chrono::hours(TIME_ZONE); }

    /// The platform is a mobile one.
    static bool IsMobile();
    /// Web builds pass the browser's user agent here.
    static void SetUserAgent(std::optional<std::string> inUserAgent) { _userAgent = std::move(inUserAgent); }
    /// The stored user agent, or "<device model> | <operating system>" when it is empty.
    static std::string UserAgent();
    /// Whether the user agent names a phone (a tablet is not one).
    static bool IsMobileDevice();

    /// The persistent data directory.
    static std::string localSavePath();
    /// The asset server's base address; none is configured.
    static std::optional<std::string> CDN_PATH() { return std::nullopt; }
    /// Asset bundle folders and platform keys of the shipped platform.
    static std::string cdnAssetbundlePath();
    static std::string LocalDataAssetbundlePath() { return "AssetBundles/aos"; }
    /// The shipped data folder as an address ("file://" in front of a plain path).
    static std::string streamingAssetPath();
    static std::string streamingAssetBundlePath() { return streamingAssetPath() + "/AssetBundles/aos/"; }
    static std::string AssetBundleOSKey() { return "aos"; }
    static std::string osKey() { return "aos"; }
    static std::string serverOsKey() { return "a"; }
    static EOSKey GetMarketKey() { return EOSKey::a; }

    /// Device facts of the platform; empty texts when it gives none.
    static std::string DeviceUniqueIdentifier();
    static std::string DeviceName();
    static std::string ClientVersion();

    /// A table from alternating keys and values. An odd count logs
    /// "Hash requires an even number of arguments!" and gives nothing.
    static std::optional<Json> Hash(std::initializer_list<Json> inArgs);

    /// The text unchanged when it fits start + length characters, otherwise its first
    /// length - 1 characters and "..". Characters are Unicode code points.
    static std::string Truncate(const std::optional<std::string>& inText, int inStartPos, int inLength);

    /// The elements joined with ","; an absent list gives "".
    template <class T>
    static std::string ListToString(const std::vector<T>* inList) {
        if (inList == nullptr) return "";
        return ListToString(*inList);
    }
    template <class T>
    static std::string ListToString(const std::vector<T>& inList) {
        std::string out;
        for (std::size_t i = 0; i < inList.size(); ++i) {
            if (i > 0) out += ',';
            if constexpr (requires { inList[i].ToString(); })
                out += inList[i].ToString();
            else
                out += fmt::format("{}", inList[i]);
        }
        return out;
    }

    /// Reads "type:sub:count" from an item id. On failure (no match, or a number too
    /// large for its field) all three are 0 and the result is false.
    static bool ExtractItemID(std::string_view inItemID, int& outType, int& outItem, std::int64_t& outCount);
    /// The pattern of item ids: groups type, sub and count.
    static const std::regex& ItemIdPattern();

    /// start <= current <= end.
    static bool CheckEnableDate(DateTime inCurrent, DateTime inStart, DateTime inEnd) {
        return inStart <= inCurrent && inCurrent <= inEnd;
    }
    /// 1, -1 or 0 as current is newer, older or the same as target. Up to three dotted
    /// parts are read leniently; missing parts count as 0 (1.2 equals 1.2.0).
    static int CheckVersion(std::string_view inCurrent, std::string_view inTarget);

    /// ASCII and the Hangul jamo, compatibility jamo and syllable blocks.
    static bool IsValidCharacter(int inCode);
    /// A complete Hangul syllable or a compatibility jamo letter.
    static bool IsKorean(char32_t inCh);

    /// Splits a store price such as "₩1,200" into its symbol and its number part.
    static void SeperatePriceString(std::string_view inPrice, std::string& outSymbol, std::string& outNumber,
                                    bool& outSymbolFront);

    /// The Korean particle t fitting after the word s (을/를, 이/가, ...).
    static std::string Josa(std::string_view inS, std::string_view inT);
    /// The form of the particle for a word with (jong) or without a final consonant.
    static std::string GetJosa(std::string_view inJosa, bool inJong);

private:
    static inline std::optional<std::string> _userAgent;
};

}  // namespace deepvein
