#include "Tavrolin/component/ToolboxBitmap.h"

#include <QFile>
#include <array>
#include <mutex>

// Outside the namespace, as Q_INIT_RESOURCE requires. Calling it also makes a static link keep
// the resource's object file, which nothing else refers to.
static void initToolboxBitmaps()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(bitmaps); });
}

namespace Tavrolin {

namespace {

struct Entry {
    QStringView className;
    int resourceId;
};

constexpr std::array<Entry, 8> kBitmaps{{
    {u"ctlPHead", 30000},
    {u"ctlBrowseList", 30001},
    {u"ctlAddress", 30002},
    {u"ctlPatMaster", 30003},
    {u"ctlContact", 30004},
    {u"ctlPatientSearch", 30005},
    {u"ctlHeader", 30006},
    {u"ctlBrowse", 30007},
}};

} // namespace

QImage toolboxBitmap(int resourceId)
{
    for (const Entry& e : kBitmaps) {
        if (e.resourceId == resourceId) {
            initToolboxBitmaps();
            return QImage(QStringLiteral(":/Tavrolin/bitmaps/%1.bmp").arg(resourceId), "BMP");
        }
    }
    return {};
}

int toolboxBitmapId(QStringView className)
{
    for (QStringView prefix : {QStringView(u"Tavrolin::"), QStringView(u"Tavrolin.")}) {
        if (className.startsWith(prefix)) {
            className = className.mid(prefix.size());
            break;
        }
    }
    for (const Entry& e : kBitmaps) {
        if (e.className == className)
            return e.resourceId;
    }
    return 0;
}

} // namespace Tavrolin
