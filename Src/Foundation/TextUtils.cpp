/*
 * Converts numbers to and from text and offers case mapping, searching, replacing, trimming and
 * pattern filling for String. Functions taking a String by value work on their own copy, so the
 * caller's text is untouched. Case-insensitive work here and in String::equalsIgnoreCase rests on
 * the single-character ToUpper, so changing its mapping changes matching everywhere.
 */
#include "TextUtils.h"

#include <cstdio>
#include <cstdlib>

String IntToString(int value)
{
    String result;
    if (value < 0)
    {
        result << '-';
        value = -value;
    }
    char text[32];
    bool grouped = false;
    if (value >= 1000000)
    {
        snprintf(text, sizeof(text), "%d,", value / 1000000);
        result << text;
        value %= 1000000;
        snprintf(text, sizeof(text), "%03d,", value / 1000);
        result << text;
        value %= 1000;
        // Once a group has been written, the last one needs its leading zeros: 1234567 becomes
        // "1,", "234," and "567", and 1005 becomes "1," and "005".
        grouped = true;
    }
    else if (value >= 1000)
    {
        snprintf(text, sizeof(text), "%d,", value / 1000);
        result << text;
        value %= 1000;
        grouped = true;
    }
    snprintf(text, sizeof(text), grouped ? "%03d" : "%d", value);
    result << text;
    return result;
}

String FloatToString(float value, int decimals)
{
    char format[32];
    // Builds the format first: two decimals make "%5.2f", so 1.5 comes out padded to five
    // characters as " 1.50".
    snprintf(format, sizeof(format), "%%5.%df", decimals);
    char text[96];
    snprintf(text, sizeof(text), format, (double)value);
    return String(text);
}

String HexToString(int value)
{
    char text[32];
    // Four digits are the minimum, not a limit: 255 gives "0x00FF" and 0x12345 keeps all five.
    snprintf(text, sizeof(text), "0x%04X", (unsigned)value);
    return String(text);
}

String CharToString(char c)
{
    char text[2] = {c, 0};
    return String(text);
}

String IntToStringPadZeros(int value, int width)
{
    String digits = IntToString(value);
    String result;
    // 7 at width 3 becomes "007"; text already that wide is left as it is.
    for (int i = digits.length(); i < width; i++)
        result << '0';
    return result << digits;
}

int StringToInt(String text)
{
    // atoi stops at the first non-digit, so the grouped output of IntToString does not convert
    // back: "1,234" gives 1. Text without a leading number gives 0.
    return atoi(text.GetPtr());
}

float StringToFloat(String text)
{
    return (float)atof(text.GetPtr());
}

char ToUpper(char c)
{
    // Plain char may be signed, which would make Latin-1 letters negative and break the range
    // tests.
    unsigned char u = (unsigned char)c;
    if ((u >= 'a' && u <= 'z') || u >= 0xE0)
        return (char)(u - 32);
    return c;
}

char ToLower(char c)
{
    unsigned char u = (unsigned char)c;
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF))
        return (char)(u + 32);
    return c;
}

String ToUpper(String text)
{
    String result(text);
    for (int i = 0; i < result.length(); i++)
        result[i] = ToUpper(result[i]);
    return result;
}

int IsStringInString(String text, String part)
{
    int n = part.length();
    // An empty part counts as not found.
    if (n == 0 || text.length() == 0 || n > text.length())
        return 0;
    char upper = ToUpper(part[0]);
    char lower = ToLower(part[0]);
    for (int i = 0; i + n <= text.length(); i++)
    {
        // Comparing the first letter in both cases avoids allocating a substring at most
        // positions.
        if (text[i] != upper && text[i] != lower)
            continue;
        if (text.substring(i, i + n).equalsIgnoreCase(part))
            return 1;
    }
    return 0;
}

// Does no bounds check; the caller must ensure that at plus the length of find stays within
// source.
static bool MatchesAt(String const& source, int at, String const& find, int caseSensitive)
{
    for (int k = 0; k < find.length(); k++)
    {
        char a = source[at + k];
        char b = find[k];
        if (caseSensitive ? a != b : ToUpper(a) != ToUpper(b))
            return false;
    }
    return true;
}

String ReplaceStringInString(String* source, String* find, String* replacement, int caseSensitive,
                             int replaceAll)
{
    int n = find->length();
    if (n == 0 || n > source->length())
        return *source;
    String result;
    int i = 0;
    while (i + n <= source->length())
    {
        if (MatchesAt(*source, i, *find, caseSensitive))
        {
            result << replacement->GetPtr();
            // Moves past the whole match, so matches never overlap and the replacement is not
            // searched again: replacing "aa" with "b" in "aaa" gives "ba".
            i += n;
            if (!replaceAll)
                break;
        }
        else
        {
            result << (*source)[i];
            i++;
        }
    }
    // Copies what the loop left over: a tail shorter than find, or everything after the first
    // match when only one is replaced.
    if (i < source->length())
        result << source->substring(i, source->length()).GetPtr();
    return result;
}

static bool IsTrimmable(char c, int alsoLineBreaks)
{
    return c == ' ' || c == '\t' || (alsoLineBreaks && (c == '\r' || c == '\n'));
}

String TrimSpaces(String text, int alsoLineBreaks)
{
    int start = 0;
    int end = text.length();
    while (start < end && IsTrimmable(text[start], alsoLineBreaks))
        start++;
    while (end > start && IsTrimmable(text[end - 1], alsoLineBreaks))
        end--;
    // Text made up only of trimmable characters ends here with start equal to end.
    if (start == end)
        return String();
    return text.substring(start, end);
}

// Fills %1, %2 and %3 and turns %% into a single percent sign, so "%1 of %2" with "3" and "8"
// gives "3 of 8". Inserted arguments are not scanned again, and a percent sign before anything
// else, or at the very end, is kept as it stands.
String FormatString(String pattern, String a1, String a2, String a3)
{
    String result;
    int n = pattern.length();
    for (int i = 0; i < n; i++)
    {
        char c = pattern[i];
        if (c == '%' && i + 1 < n)
        {
            char next = pattern[i + 1];
            if (next == '1' || next == '2' || next == '3' || next == '%')
            {
                if (next == '1')
                    result << a1.GetPtr();
                else if (next == '2')
                    result << a2.GetPtr();
                else if (next == '3')
                    result << a3.GetPtr();
                else
                    result << '%';
                i++;
                continue;
            }
        }
        result << c;
    }
    return result;
}

void Swap(int* a, int* b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

void Swap(float* a, float* b)
{
    float t = *a;
    *a = *b;
    *b = t;
}

void Swap(char* a, char* b)
{
    char t = *a;
    *a = *b;
    *b = t;
}

void Swap(unsigned long* a, unsigned long* b)
{
    unsigned long t = *a;
    *a = *b;
    *b = t;
}
