/*
 * Reads start-up flags from a small text file of keys and values. Init sets the defaults first, so
 * a missing file or an absent key leaves them in force. ParseText walks the text with a cursor,
 * and GetToken moves that cursor past each setting it recognises.
 */
#include "PL_PortalConfig.h"

#include "PL_File.h"
#include "PL_OS.h"

PL_PortalConfig* gptPortalConfig = nullptr;

PL_PortalConfig::PL_PortalConfig() : mbStartFullScreen(0), mbQuote(1), mbDistributorLogoFirst(0)
{
    SetDefaults();
}

void PL_PortalConfig::SetDefaults()
{
    mbQuote = 1;
    mbStartFullScreen = 0;
    // The developer's logo comes first unless a distributor asks otherwise.
    mbDistributorLogoFirst = 0;
}

void PL_PortalConfig::Init()
{
    SetDefaults();
    int handle = PL_Open(PL_GetDataDirectory(1) << "Portal.cfg", 0, 0);
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    String text = PL_ReadString(handle, 100000);
    PL_Close(handle);
    ParseText(text);
}

void PL_PortalConfig::Cleanup() {}

void PL_PortalConfig::ParseText(String text)
{
    struct Key
    {
        const char* name;
        int* flag;
    };
    const Key keys[] = {{"StartFullScreen", &mbStartFullScreen},
                        {"Quote", &mbQuote},
                        {"DistributorLogoFirst", &mbDistributorLogoFirst}};
    int cursor = 0;
    // Each step consumes one character or one whole setting; the cap bounds the work on long text.
    for (int steps = 0; steps < 5000 && cursor < text.length(); steps++)
    {
        if ((unsigned char)text[cursor] <= 0x20)
        {
            cursor++;
            continue;
        }
        bool matched = false;
        for (const Key& key : keys)
        {
            String value;
            if (GetToken(&text, &cursor, key.name, &value, key.flag))
            {
                matched = true;
                break;
            }
        }
        if (!matched)
            cursor++;
    }
}

int PL_PortalConfig::GetToken(String* text, int* cursor, String key, String* value, int* flag)
{
    int start = *cursor;
    int end = start + key.length();
    if (end > text->length() || !text->substring(start, end).equalsIgnoreCase(key))
        return 0;
    int i = end;
    while (i < text->length())
    {
        unsigned char c = (unsigned char)(*text)[i];
        // Skips blanks, control characters and '=' but stops at a line end, so a key without a
        // value cannot take the next line as its own.
        if (c == '\n' || c == '\r' || (c >= 0x21 && c != '='))
            break;
        i++;
    }
    int valueStart = i;
    while (i < text->length() && (unsigned char)(*text)[i] >= 0x20)
        i++;
    if (i > valueStart)
        *value = text->substring(valueStart, i);
    // Only the first character decides: "Quote = No" puts valueStart at 8 and 'N' gives 0, while
    // "Quote=1" gives 1. A bare key also gives 1.
    char first = text->charAt(valueStart);
    bool empty = i == valueStart;
    *flag = (!empty && (first == '0' || first == 'F' || first == 'f' || first == 'N' || first == 'n')) ? 0 : 1;
    *cursor = i;
    return 1;
}
