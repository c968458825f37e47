#pragma once

#include "String.h"

// Numbers to display texts and back.
String IntToString(int value);
String FloatToString(float value, int decimals);
String HexToString(int value);
String CharToString(char c);
String IntToStringPadZeros(int value, int width);
int StringToInt(String text);
float StringToFloat(String text);

// Letter case: ASCII letters and the Latin-1 range 0xC0..0xFF, folded by range.
char ToUpper(char c);
char ToLower(char c);
String ToUpper(String text);

int IsStringInString(String text, String part);
String ReplaceStringInString(String* source, String* find, String* replacement, int caseSensitive,
                             int replaceAll);
String TrimSpaces(String text, int alsoLineBreaks);
// %1, %2, %3 become a1..a3 and %% a single %, in one pass.
String FormatString(String pattern, String a1 = "", String a2 = "", String a3 = "");

void Swap(int* a, int* b);
void Swap(float* a, float* b);
void Swap(char* a, char* b);
void Swap(unsigned long* a, unsigned long* b);
