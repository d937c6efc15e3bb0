#pragma once
// The runtime's small services as the game calls them: delayed calls, random numbers, device facts, URLs,
// trace lines and a weak-keyed dictionary.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// Calls fn once, `ms` milliseconds of the runtime's clock from now, in the timer phase of the first tick
// whose time is at or past that moment (also while the frame rate is 0: idle time advances the clock).
// Timers are never cleared; the id is only informative. fn runs as a guarded unit.
unsigned setTimeout(std::function<void()> fn, double ms);

struct Math {
    // Uniform in [0, 1) from the runtime's one seedable source.
    static double random();
};

struct Capabilities {
    static std::string language();          // "en", "fr", "zh-TW", ...
    static int screenResolutionX();
    static std::string os();                // e.g. "iPhone OS 9.3 iPhone8,1"
};

struct URLRequest {
    explicit URLRequest(std::string address = {}) : url(std::move(address)) {}
    std::string url;
};

// Hands the URL to the machine's opener (the desktop prints it; headless runs only trace it).
void navigateToURL(const URLRequest& request, const std::string& window = {});

// A trace line of the game: {"trace": text}.
void trace(const std::string& text);

// A map whose keys do not keep their objects alive; entries of dead keys are invisible and dropped lazily.
template <class K, class V>
class Dictionary {
public:
    V& operator[](const std::shared_ptr<K>& key)
    {
        prune();
        auto& slot = map_[key.get()];
        slot.first = key;
        return slot.second;
    }
    bool contains(const std::shared_ptr<K>& key) const
    {
        auto it = map_.find(key.get());
        return it != map_.end() && !it->second.first.expired();
    }
    const V* find(const std::shared_ptr<K>& key) const
    {
        auto it = map_.find(key.get());
        return it != map_.end() && !it->second.first.expired() ? &it->second.second : nullptr;
    }
    std::size_t size() { prune(); return map_.size(); }

private:
    void prune()
    {
        for (auto it = map_.begin(); it != map_.end();) {
            it = it->second.first.expired() ? map_.erase(it) : std::next(it);
        }
    }
    std::map<const K*, std::pair<std::weak_ptr<K>, V>> map_;
};

} // namespace platform
