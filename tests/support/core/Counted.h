// An object that says when it is deleted.
#pragma once

#include "core/VObject.h"

namespace test {

class Counted : public VObject {
public:
    explicit Counted(int& alive)
        : fAlive(alive)
    {
        ++fAlive;
    }
    ~Counted() override { --fAlive; }

private:
    int& fAlive;
};

} // namespace test
