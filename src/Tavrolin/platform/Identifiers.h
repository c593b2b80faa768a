#pragma once

// The fixed identifiers of the library's public classes, their interfaces and its type library,
// and the list of those classes. Hosts bind to these values: they were assigned once and never
// change. The macros are the one place they are written; the classes' Q_CLASSINFO ("ClassID",
// "InterfaceID", "EventsID") and the constants below are made from them. At the bottom of the
// layers, so that every class can name its own identifiers.

#include <QUuid>

#define TAVROLIN_TYPELIB_ID "{7303aaa2-cdc0-4c1e-b5e7-ea117d79e7e1}"

#define TAVROLIN_CLASSID_ctlBrowse "{14210430-bb4e-4bc2-8b47-fdd6d82e436e}"
#define TAVROLIN_IID_ctlBrowse "{3d50fe7b-87f4-40db-b437-46b39b114852}"
#define TAVROLIN_EVENTSID_ctlBrowse "{c42b7916-34a0-45f1-970d-5d61df906158}"

#define TAVROLIN_CLASSID_ctlHeader "{78674055-5027-43c0-91d6-67106ede4189}"
#define TAVROLIN_IID_ctlHeader "{b2a8425f-e3ac-451a-8662-042d6cb594cc}"
#define TAVROLIN_EVENTSID_ctlHeader "{39a80150-67e4-4dd6-a242-5ea14efe6cfa}"

// A class, not a control: it has no event interface.
#define TAVROLIN_CLASSID_clsDemographics "{622e0a5b-d40a-4716-86f7-831423b6b121}"
#define TAVROLIN_IID_clsDemographics "{80e6ff33-ef09-4833-a23a-7a0e78de6dab}"

#define TAVROLIN_CLASSID_ctlPatientSearch "{2b9284c7-bc5f-4e39-958a-e062f93d89cc}"
#define TAVROLIN_IID_ctlPatientSearch "{cd070a68-c238-4370-961b-6f9465975d28}"
#define TAVROLIN_EVENTSID_ctlPatientSearch "{351a9127-199c-4e57-a884-b47b57f2967c}"

#define TAVROLIN_CLASSID_ctlContact "{90dd8342-1ca6-4521-8995-99c81f271de4}"
#define TAVROLIN_IID_ctlContact "{c1379fd8-4247-4e17-b593-755de48a4772}"
#define TAVROLIN_EVENTSID_ctlContact "{91330625-6aa7-4a20-a15d-6933e09225dc}"

#define TAVROLIN_CLASSID_ctlPatMaster "{95781184-0e9e-42a6-8a0a-1b4eaa0e04ee}"
#define TAVROLIN_IID_ctlPatMaster "{eac15b99-0bf1-4dfe-ba39-22e52a03b4af}"
#define TAVROLIN_EVENTSID_ctlPatMaster "{ddfe18e2-c56b-401a-bfb3-b4e336164f61}"

#define TAVROLIN_CLASSID_ctlAddress "{23e0cdd0-bf57-4209-92ca-778a55b73faf}"
#define TAVROLIN_IID_ctlAddress "{6d002bab-4f18-451c-9710-48d974c709ce}"
#define TAVROLIN_EVENTSID_ctlAddress "{8eb8998d-da57-45d8-b4c6-5463bb73dae7}"

#define TAVROLIN_CLASSID_ctlBrowseList "{5466e29f-07ab-409e-8b08-cf17caf0b78c}"
#define TAVROLIN_IID_ctlBrowseList "{11b2651f-9457-46ae-9bda-2e9fffa18086}"
#define TAVROLIN_EVENTSID_ctlBrowseList "{467f2d2e-f407-4231-934e-3bbbd6695998}"

#define TAVROLIN_CLASSID_ctlPHead "{0c0f77a8-02c4-4086-88b4-05ef07826c54}"
#define TAVROLIN_IID_ctlPHead "{f354a43d-c6cc-4cf0-8f06-6ea8d4e3d9a0}"
#define TAVROLIN_EVENTSID_ctlPHead "{0a7b3f26-2fcd-460a-b15c-422bdda97e26}"

// The nine public classes in their fixed slot order: the class, its folder, its toolbox bitmap
// (0: not a control). The type information, the factory, the registration and the Designer
// plugin all read this list.
#define TAVROLIN_PUBLIC_CLASSES(X) \
    X(ctlBrowse, lookup, 30007) \
    X(ctlHeader, banners, 30006) \
    X(clsDemographics, common, 0) \
    X(ctlPatientSearch, patients, 30005) \
    X(ctlContact, entry, 30004) \
    X(ctlPatMaster, record, 30003) \
    X(ctlAddress, entry, 30002) \
    X(ctlBrowseList, lookup, 30001) \
    X(ctlPHead, banners, 30000)

// A class without an event interface has no TAVROLIN_EVENTSID_ macro: its events identifier is
// the null one.
#define TAVROLIN_EVENTSID_clsDemographics "{00000000-0000-0000-0000-000000000000}"

namespace Tavrolin::Identifiers {

inline const QUuid typeLibrary{QLatin1String(TAVROLIN_TYPELIB_ID)};

#define TAVROLIN_CLASS_IDENTIFIERS(name, folder, bitmap) \
    inline const QUuid name##Class{QLatin1String(TAVROLIN_CLASSID_##name)}; \
    inline const QUuid name##Interface{QLatin1String(TAVROLIN_IID_##name)}; \
    inline const QUuid name##Events{QLatin1String(TAVROLIN_EVENTSID_##name)};
TAVROLIN_PUBLIC_CLASSES(TAVROLIN_CLASS_IDENTIFIERS)
#undef TAVROLIN_CLASS_IDENTIFIERS

} // namespace Tavrolin::Identifiers
