#pragma once

#include "String.h"

// A file handle is an int: an operating-system descriptor, or one of these two.
enum
{
    PL_INVALID_FILE_HANDLE = -1,
    PL_PACK_FILE_HANDLE = 12345
};

// Reads look in the resource pack by bare file name first; writes never touch the pack.
int PL_Open(String path, int forWrite, int append);
void PL_Close(int handle);
String PL_StripPath(String path);

// Every multi-byte value on disk is little-endian; a String is a 4-byte length and its bytes.
int PL_Write(int handle, int* value);
int PL_Write(int handle, unsigned long* value);
int PL_Write(int handle, float* value);
int PL_Write(int handle, char* value);
int PL_Write(int handle, signed char* value);
int PL_Write(int handle, unsigned char* value);
int PL_Write(int handle, void* data, int n);
int PL_Write(int handle, String* value);
int PL_WriteTextMode(int handle, String* value);
int PL_WriteTokenVerify(int handle, int token);

int PL_Read(int handle, void* data, int n);
// Reads from an operating-system descriptor until n bytes came or the file ended.
int PL_ReadDescriptor(int descriptor, void* data, int n);
int PL_ReadBinary(int handle, void* data, int n);
int PL_Read(int handle, int* value);
int PL_Read(int handle, unsigned long* value);
int PL_Read(int handle, float* value);
int PL_Read(int handle, char* value);
int PL_Read(int handle, signed char* value);
int PL_Read(int handle, unsigned char* value);
int PL_Read(int handle, String* value);
int PL_ReadTokenVerify(int handle, int expected);
String PL_ReadString(int handle, int maxBytes);

// Saving without losing the old file: write to a file beside it, then rename it over the
// old one only when every byte reached the disk. PL_CloseAndReplace returns 1 on success;
// on failure the old file is untouched.
int PL_OpenReplacement(String path);
int PL_CloseAndReplace(int handle, String path, int writeFailed = 0);

int PL_FileExists(String path);
int PL_Delete(String path);
// Names (without their last suffix) of the folder's entries containing filter, ignoring case.
// *names is made with new[] and always has at least one element.
void PL_GetDirList(String folder, String filter, int* count, String** names);

void SwapEndian(unsigned long* value);
void SwapEndian(int* value);
void SwapEndian(float* value);
void SwapEndian(signed char* value);
void SwapEndian(unsigned char* value);
void SwapEndian(char* value);
