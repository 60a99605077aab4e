#pragma once
// Multicast events. Handlers may add or remove handlers (themselves included)
// while the event is being raised: removed ones are not called again, added
// ones first run on the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dv {

/// Identifies one subscription, for removal.
using EventToken = std::uint64_t;

/// An event with handlers of signature void(Args...).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler inHandler) {
        EventToken token = ++_nextToken;
        _handlers.push_back({token, std::move(inHandler)});
        return token;
    }

    void Remove(EventToken inToken) {
        for (auto& h : _handlers)
            if (h.Token == inToken) h.Token = 0;
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& h : _handlers) h.Token = 0;
        if (_raising == 0) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& h : _handlers) n += h.Token != 0;
        return n;
    }

    void Raise(Args... inArgs) {
        // A handler that throws still ends the raise, so removals made during it are compacted.
        struct RaiseScope {
            Event& Owner;
            explicit RaiseScope(Event& inOwner) : Owner(inOwner) { ++Owner._raising; }
            ~RaiseScope() {
                if (--Owner._raising == 0) Owner.Compact();
            }
        } scope(*this);
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].Token == 0) continue;
            // Copy: the handler may add handlers and reallocate the list.
            Handler handler = _handlers[i].Fn;
            handler(inArgs...);
        }
    }

private:
    struct Entry {
        EventToken Token;
        Handler Fn;
    };
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return e.Token == 0; });
    }
    std::vector<Entry> _handlers;
    EventToken _nextToken = 0;
    int _raising = 0;
};

}  // namespace dv
