#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

// A list of handlers that a widget calls when something happens (a click, a new value).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Handler handler) {
        int id = ++lastId_;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    // Handlers run in the order they were added. A handler may add or remove handlers (a click that
    // rebuilds its own panel is common); the change applies from the next Invoke.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& h : snapshot)
            if (h.second) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace platform::ui
