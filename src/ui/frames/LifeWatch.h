// A token that expires with the object that holds it. A callback can take away the frame that a click or a key is
// being handled for; whoever goes on after one has run looks at the token first.
#pragma once

#include <memory>

class LifeWatch {
public:
    LifeWatch() = default;
    /// A copy is another life.
    LifeWatch(const LifeWatch&)
        : LifeWatch()
    {
    }
    LifeWatch& operator=(const LifeWatch&) { return *this; }

    /// Expires when the holder is destroyed.
    std::weak_ptr<void> WatchLife() const { return fLife; }

private:
    std::shared_ptr<void> fLife = std::make_shared<bool>();
};
