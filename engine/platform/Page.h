#pragma once
// What surrounds the game: the web page that hosts the web player, or, on the desktop, only the
// system's way of opening an address. The page also calls the game's operations by name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dv {

/// The host's side of the page operations. Only a web page does the optional ones; the default
/// ones do nothing and give empty results, which is what every other platform needs.
class IPage {
public:
    virtual ~IPage() = default;

    /// Opens an address (the caller has checked its scheme); a page may use a new tab and keep or
    /// replace its history entry.
    virtual void OpenUrl(const std::string& inUrl, bool inNewTab, bool inKeepHistory) = 0;
    /// True when the host is a web page and the operations below reach it.
    virtual bool IsWebPage() const { return false; }
    /// The browser's user agent.
    virtual std::string UserAgent() const { return {}; }
    /// The address's query without its "?", the page's cookie text and the address it came from.
    virtual std::string Query() const { return {}; }
    virtual std::string Cookies() const { return {}; }
    virtual std::string Referrer() const { return {}; }
    /// Vibrates in the pattern (milliseconds on, off, on...).
    virtual void Vibrate(const std::vector<int>& /*inPattern*/) {}
    /// Shows the browser's own alert box.
    virtual void Alert(const std::string& /*inMessage*/) {}
    /// Keeps an entry in the history so that the browser's back button comes to the game.
    virtual void KeepBackButton(bool /*inKeep*/) {}
    /// The page's local storage.
    virtual std::optional<std::string> GetItem(const std::string& /*inKey*/) const { return std::nullopt; }
    virtual void SetItem(const std::string& /*inKey*/, const std::string& /*inValue*/) {}
    /// Removes every database of the page's origin.
    virtual void DeleteDatabases() {}
};

/// Where the game finds the running engine's page; the platform installs it and it goes with the
/// engine. Also the table of operations the page may call by name.
class Page {
public:
    /// An operation the page calls: a text argument in, a text result out.
    using Operation = std::function<std::string(const std::string&)>;

    /// Installs the page in the running engine (null removes it); without an engine it is ignored.
    static void Set(std::shared_ptr<IPage> inPage);
    /// The running engine's page, or null when the platform has none.
    static IPage* Get();

    /// Makes an operation callable by the page as "Object.Method"; a later one replaces it.
    static void Register(const std::string& inName, Operation inOperation);
    /// Removes an operation (its owner is going).
    static void Unregister(const std::string& inName);
    /// Runs a named operation for the page. None when there is no engine or no such operation; an
    /// operation's error is logged and gives none, so the page never sees a thrown error.
    static std::optional<std::string> Invoke(const std::string& inName, const std::string& inArgument);
};

}  // namespace dv
