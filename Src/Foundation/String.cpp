/*
 * Implements a text type in which each object owns its own heap buffer, so copies never share
 * memory. An empty String may have a null buffer, which is why length is checked before the bytes
 * are touched. Appending allocates an exact-size buffer every time, so building long text piece by
 * piece copies it repeatedly.
 */
#include "String.h"

#include "TextUtils.h"

#include <cstdio>
#include <cstring>

String::String() : miLength(0), mpBuffer(nullptr) {}

String::String(String const& other) : miLength(other.miLength), mpBuffer(nullptr)
{
    if (miLength != 0)
    {
        mpBuffer = new char[miLength + 1];
        memcpy(mpBuffer, other.mpBuffer, miLength + 1);
    }
}

String::String(char const* text) : miLength(0), mpBuffer(nullptr)
{
    if (text != nullptr && text[0] != 0)
    {
        miLength = (int)strlen(text);
        mpBuffer = new char[miLength + 1];
        memcpy(mpBuffer, text, miLength + 1);
    }
}

String::~String()
{
    delete[] mpBuffer;
}

String& String::operator=(char const* text)
{
    delete[] mpBuffer;
    mpBuffer = nullptr;
    miLength = 0;
    if (text != nullptr)
    {
        miLength = (int)strlen(text);
        mpBuffer = new char[miLength + 1];
        memcpy(mpBuffer, text, miLength + 1);
    }
    return *this;
}

String& String::operator=(String const& other)
{
    if (this == &other)
        return *this;
    // Equal lengths reuse the present buffer; otherwise it is replaced by one of the exact size.
    if (miLength != other.miLength)
    {
        miLength = other.miLength;
        delete[] mpBuffer;
        mpBuffer = miLength != 0 ? new char[miLength + 1] : nullptr;
    }
    if (miLength != 0)
        memcpy(mpBuffer, other.mpBuffer, miLength + 1);
    return *this;
}

String& String::operator<<(char const* text)
{
    if (text == nullptr || text[0] == 0)
        return *this;
    // The added text is measured and copied before the old buffer goes, so appending
    // the String's own buffer works.
    int added = (int)strlen(text);
    char* buffer = new char[miLength + added + 1];
    if (mpBuffer != nullptr)
        memcpy(buffer, mpBuffer, miLength);
    memcpy(buffer + miLength, text, added + 1);
    delete[] mpBuffer;
    mpBuffer = buffer;
    miLength += added;
    return *this;
}

String& String::operator<<(char c)
{
    // A zero character makes an empty text here, so appending it changes nothing.
    char text[2] = {c, 0};
    return *this << text;
}

String& String::operator<<(unsigned char c)
{
    return *this << (char)c;
}

String& String::operator<<(float value)
{
    char text[64];
    snprintf(text, sizeof(text), "%2.1f", (double)value);
    return *this << text;
}

// Never returns null: an empty String gets a one-byte buffer holding the terminator, and its
// length stays 0.
char* String::GetPtr()
{
    if (mpBuffer == nullptr)
    {
        mpBuffer = new char[1];
        mpBuffer[0] = 0;
    }
    return mpBuffer;
}

// The range includes start and excludes end, so (0, 3) of "Quote" gives "Quo". Nothing is clamped:
// callers must keep 0 <= start <= end <= length.
String String::substring(int start, int end) const
{
    int n = end - start;
    char* temp = new char[n + 1];
    if (n > 0)
        memcpy(temp, mpBuffer + start, n);
    temp[n] = 0;
    String result(temp);
    delete[] temp;
    return result;
}

int String::equalsIgnoreCase(String const& other) const
{
    if (miLength != other.miLength)
        return 0;
    for (int i = miLength - 1; i >= 0; i--)
        if (ToUpper(mpBuffer[i]) != ToUpper(other.mpBuffer[i]))
            return 0;
    return 1;
}

String operator<<(String const& left, String const& right)
{
    String result(left);
    // The const operator[] reads the buffer directly, so an empty right side, whose buffer may be
    // null, has to be skipped.
    if (right.length() > 0)
        result << &right[0];
    return result;
}

String operator<<(char const* left, String const& right)
{
    String result(left);
    if (right.length() > 0)
        result << &right[0];
    return result;
}

String operator<<(String const& left, char const* right)
{
    String result(left);
    result << right;
    return result;
}
