#include "Tavrolin/component/ToolboxBitmap.h"

#include "Tavrolin/component/TypeInfo.h"

#include <mutex>

// Outside the namespace, as Q_INIT_RESOURCE requires. Calling it also makes a static link keep
// the resource's object file, which nothing else refers to.
static void initToolboxBitmaps()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(bitmaps); });
}

namespace Tavrolin {

// The numbers are those of the type information; only the images live here.
QImage toolboxBitmap(int resourceId)
{
    for (const ClassTypeInfo& c : publicClasses()) {
        if (c.toolboxBitmap != 0 && c.toolboxBitmap == resourceId) {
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
    // Exactly the class's name: the type information itself also answers to other spellings.
    const ClassTypeInfo* info = typeInfo(className);
    return info && info->className == className ? info->toolboxBitmap : 0;
}

} // namespace Tavrolin
