#pragma once

// The headers of the nine public classes of TAVROLIN_PUBLIC_CLASSES (platform/Identifiers.h),
// for the parts of the component surface that name the classes themselves: the type
// information, the factory, the registration and the Designer plugin.

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/record/ctlPatMaster.h"
