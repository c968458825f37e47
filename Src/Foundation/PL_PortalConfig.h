#pragma once

#include "String.h"

// Distribution settings from "Portal.cfg": a few start-up choices a distributor may change.
class PL_PortalConfig final
{
public:
    PL_PortalConfig();
    virtual void Init();
    virtual void Cleanup();

    void SetDefaults();
    // Reads the settings from the given text; Init reads the data folder's "Portal.cfg".
    void ParseText(String text);
    int GetToken(String* text, int* cursor, String key, String* value, int* flag);

    int mbStartFullScreen;
    int mbQuote;
    int mbDistributorLogoFirst;
};

extern PL_PortalConfig* gptPortalConfig;
