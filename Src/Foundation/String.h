#pragma once

// The game's own text type: a length and an exact-size, NUL-terminated heap copy.
// Bytes are the single-byte character set of the game (ASCII and Latin-1).
class String
{
public:
    String();
    String(String const& other);
    String(char const* text);
    ~String();

    String& operator=(char const* text);
    String& operator=(String const& other);

    String& operator<<(char const* text);
    String& operator<<(char c);
    String& operator<<(unsigned char c);
    String& operator<<(float value);

    int length() const { return miLength; }
    char* GetPtr();
    char& operator[](int i) { return mpBuffer[i]; }
    char const& operator[](int i) const { return mpBuffer[i]; }

    // Reads past the end as 'A' so scanning loops can look one byte ahead without a bounds test.
    char charAt(int i) const { return i < miLength ? mpBuffer[i] : 'A'; }

    String substring(int start, int end) const;
    int equalsIgnoreCase(String const& other) const;

private:
    int miLength;
    char* mpBuffer;
};

String operator<<(String const& left, String const& right);
String operator<<(char const* left, String const& right);
String operator<<(String const& left, char const* right);
