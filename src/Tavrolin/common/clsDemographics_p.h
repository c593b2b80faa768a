#pragma once

// The state of clsDemographics, kept out of the installed header so that it can change without
// breaking hosts.

#include "Tavrolin/common/clsDemographics.h"

#include "Tavrolin/platform/LiveObject.h"

#include <QPointer>

namespace Tavrolin {

class clsDemographicsPrivate {
public:
    static clsDemographicsPrivate* get(clsDemographics* c) { return c->d_func(); }

    // The shared state's own instance releases it: that one does not keep the library loaded.
    LiveObject m_live;
    QPointer<DbConnection> m_con;
};

} // namespace Tavrolin
