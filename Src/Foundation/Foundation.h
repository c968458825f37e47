#pragma once

#include "Language.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "PL_PackManager.h"
#include "PL_PortalConfig.h"
#include "String.h"
#include "TextUtils.h"
#include "Utils.h"
