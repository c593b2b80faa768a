#pragma once

// The busy (hourglass) pointer for the life of the object: shown when it is made, restored when
// it goes, whether the work returns or throws.

namespace Tavrolin {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown = false;
};

} // namespace Tavrolin
