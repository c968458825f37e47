/*
 * Gives file access through integer handles that stand for either the pack or a file on disk.
 * PL_Open tries gptPackManager first when reading, and PL_PACK_FILE_HANDLE then routes PL_Read and
 * PL_Close to it; other handles are POSIX descriptors, the only ones that can be written. Numbers
 * are stored as four little-endian bytes on every host, and strings as a length followed by their
 * characters. To replace a file as a whole, call PL_OpenReplacement, write, then finish with
 * PL_CloseAndReplace.
 */
#include "PL_File.h"

#include "PL_PackManager.h"
#include "TextUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The first byte in memory of a 16-bit 1 is 0 only when the high byte comes first.
bool IsBigEndianHost()
{
    const uint16_t probe = 1;
    return *(const uint8_t*)&probe == 0;
}

void Reverse4(void* value)
{
    uint8_t* b = (uint8_t*)value;
    uint8_t t = b[0];
    b[0] = b[3];
    b[3] = t;
    t = b[1];
    b[1] = b[2];
    b[2] = t;
}

// Swaps a copy, so the caller's value keeps its host order.
int Write4(int handle, const void* value)
{
    uint8_t bytes[4];
    memcpy(bytes, value, 4);
    if (IsBigEndianHost())
        Reverse4(bytes);
    return PL_Write(handle, bytes, 4);
}

// Returns the number of bytes read; at 0 the value is left untouched.
int Read4(int handle, void* value)
{
    uint8_t bytes[4];
    memcpy(bytes, value, 4);
    int n = PL_Read(handle, bytes, 4);
    if (n > 0)
    {
        // A short read keeps the missing bytes of the old value.
        if (IsBigEndianHost())
            Reverse4(bytes);
        memcpy(value, bytes, 4);
    }
    return n;
}
} // namespace

// Appending needs an existing file, since that open does not create one; plain writing creates the
// file or empties it. A failed open on disk returns -1.
int PL_Open(String path, int forWrite, int append)
{
    if (!forWrite)
    {
        if (gptPackManager != nullptr)
        {
            // The pack is asked by bare name, so a packed file hides a disk file of that name in
            // whatever folder.
            int handle = gptPackManager->Open(PL_StripPath(path));
            if (handle == PL_PACK_FILE_HANDLE)
                return handle;
        }
        return open(path.GetPtr(), O_RDONLY);
    }
    if (append)
    {
        int fd = open(path.GetPtr(), O_RDWR);
        if (fd >= 0)
            lseek(fd, 0, SEEK_END);
        return fd;
    }
    return open(path.GetPtr(), O_RDWR | O_CREAT | O_TRUNC, 0777);
}

void PL_Close(int handle)
{
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    if (handle == PL_PACK_FILE_HANDLE)
    {
        if (gptPackManager != nullptr)
            gptPackManager->Close(handle);
        return;
    }
    close(handle);
}

// Cuts after the last separator of either kind: "data/img\a.png" gives "a.png".
String PL_StripPath(String path)
{
    for (int i = path.length() - 1; i >= 0; i--)
    {
        char c = path.charAt(i);
        if (c == '/' || c == '\\')
            return path.substring(i + 1, path.length());
    }
    return path;
}

int PL_Write(int handle, int* value) { return Write4(handle, value); }
int PL_Write(int handle, unsigned long* value)
{
    // Only the low 32 bits are stored, so the file layout is the same where long has 64 bits.
    uint32_t v = (uint32_t)*value;
    return Write4(handle, &v);
}
int PL_Write(int handle, float* value) { return Write4(handle, value); }
int PL_Write(int handle, char* value) { return PL_Write(handle, (void*)value, 1); }
int PL_Write(int handle, signed char* value) { return PL_Write(handle, (void*)value, 1); }
int PL_Write(int handle, unsigned char* value) { return PL_Write(handle, (void*)value, 1); }

// Makes a single write call, which may take fewer than n bytes; callers that care must compare the
// result with n.
int PL_Write(int handle, void* data, int n)
{
    if (handle < 0 || handle == PL_PACK_FILE_HANDLE || n <= 0)
        return n == 0 ? 0 : -1;
    return (int)write(handle, data, (size_t)n);
}

// The length goes first and no terminator follows: "abc" takes 7 bytes. Null and empty strings are
// both stored as a length of 0.
int PL_Write(int handle, String* value)
{
    int length = value != nullptr ? value->length() : 0;
    if (length <= 0)
    {
        int zero = 0;
        return PL_Write(handle, &zero);
    }
    int n = PL_Write(handle, &length);
    return n + PL_Write(handle, (void*)value->GetPtr(), length);
}

// Writes the bare characters without a length, so PL_Read into a String cannot read them back.
int PL_WriteTextMode(int handle, String* value)
{
    if (value == nullptr || value->length() == 0)
        return 0;
    return PL_Write(handle, (void*)value->GetPtr(), value->length());
}

int PL_WriteTokenVerify(int handle, int token)
{
    return PL_Write(handle, &token);
}

int PL_Read(int handle, void* data, int n)
{
    if (handle == PL_INVALID_FILE_HANDLE || n <= 0)
        return 0;
    if (handle == PL_PACK_FILE_HANDLE)
        return gptPackManager != nullptr ? gptPackManager->Read(handle, data, n) : 0;
    return PL_ReadDescriptor(handle, data, n);
}

// Loops because read may deliver less than asked, as pipes do. End of file and an error both just
// end the loop, so the result is a count and never negative.
int PL_ReadDescriptor(int descriptor, void* data, int n)
{
    int total = 0;
    while (total < n)
    {
        ssize_t got = read(descriptor, (char*)data + total, (size_t)(n - total));
        if (got <= 0)
            break;
        total += (int)got;
    }
    return total;
}

int PL_ReadBinary(int handle, void* data, int n) { return PL_Read(handle, data, n); }
int PL_Read(int handle, int* value) { return Read4(handle, value); }
int PL_Read(int handle, unsigned long* value)
{
    uint32_t v = (uint32_t)*value;
    int n = Read4(handle, &v);
    *value = v;
    return n;
}
int PL_Read(int handle, float* value) { return Read4(handle, value); }
int PL_Read(int handle, char* value) { return PL_Read(handle, (void*)value, 1); }
int PL_Read(int handle, signed char* value) { return PL_Read(handle, (void*)value, 1); }
int PL_Read(int handle, unsigned char* value) { return PL_Read(handle, (void*)value, 1); }

// Returns all bytes consumed, the length included: 7 for "abc". A short or non-positive length
// gives an empty string.
int PL_Read(int handle, String* value)
{
    int length = 0;
    int n = PL_Read(handle, &length);
    if (n < 4 || length <= 0)
    {
        *value = "";
        return n;
    }
    // Lengths come from files on disk: read in bounded pieces, so a damaged length
    // costs at most the rest of the file, never a huge allocation.
    String text;
    // Holds 4096 bytes and a terminator. A length of 10000 is read as 4096, 4096 and 1808.
    char chunk[4097];
    int remaining = length;
    bool ended = false;
    while (remaining > 0)
    {
        int want = remaining < 4096 ? remaining : 4096;
        int got = PL_Read(handle, chunk, want);
        if (got <= 0)
            break;
        n += got;
        remaining -= got;
        chunk[got] = 0;
        if (!ended)
        {
            text << chunk;
            // A NUL inside the data ends the text, but the remaining bytes are still read so that
            // the handle stands at the next value.
            ended = (int)strlen(chunk) < got;
        }
        if (got < want)
            break;
    }
    *value = text.length() > 0 ? text.GetPtr() : "";
    return n;
}

int PL_ReadTokenVerify(int handle, int)
{
    int token = 0;
    return PL_Read(handle, &token);
}

String PL_ReadString(int handle, int maxBytes)
{
    if (handle == PL_INVALID_FILE_HANDLE || maxBytes <= 0)
        return String();
    // Sized by maxBytes and not by the file, so LanguageInit's limit of 5000000 briefly takes
    // 5000100 bytes. The extra room holds the terminator.
    char* buffer = new char[maxBytes + 100];
    int n = PL_Read(handle, buffer, maxBytes);
    if (n < 0)
        n = 0;
    buffer[n] = 0;
    String result(buffer);
    delete[] buffer;
    return result;
}

// Staying in the target's folder keeps both names on one file system, which rename requires.
static String ReplacementPath(String path)
{
    return path << ".new";
}

// The file at path stays as it was until PL_CloseAndReplace renames the new one over it.
int PL_OpenReplacement(String path)
{
    return open(ReplacementPath(path).GetPtr(), O_RDWR | O_CREAT | O_TRUNC, 0666);
}

// Returns 1 once the new file is in place. On a failure the temporary file is removed, the old
// file stays, and the result is 0.
int PL_CloseAndReplace(int handle, String path, int writeFailed)
{
    if (handle < 0 || handle == PL_PACK_FILE_HANDLE)
        return 0;
    // The data is forced to disk before the rename, so a crash cannot leave the final name on a
    // half-written file.
    bool ok = !writeFailed && fsync(handle) == 0;
    // The close stands first in the condition so that it runs even when ok is already false.
    ok = close(handle) == 0 && ok;
    String temporary = ReplacementPath(path);
    if (ok && rename(temporary.GetPtr(), path.GetPtr()) == 0)
        return 1;
    unlink(temporary.GetPtr());
    return 0;
}

int PL_FileExists(String path)
{
    // Asks the pack first and by bare name, as PL_Open does for reading.
    if (gptPackManager != nullptr && gptPackManager->FileExists(PL_StripPath(path)))
        return 1;
    int fd = open(path.GetPtr(), O_RDONLY);
    if (fd < 0)
        return 0;
    close(fd);
    return 1;
}

int PL_Delete(String path)
{
    return unlink(path.GetPtr()) == 0 ? 1 : 0;
}

// Lists up to 999 names containing the filter, in the order readdir gives them. The caller owns
// the array and frees it with delete[].
void PL_GetDirList(String folder, String filter, int* count, String** names)
{
    const int kMaxNames = 999;
    String* found = new String[kMaxNames];
    int n = 0;
    DIR* dir = opendir(folder.GetPtr());
    if (dir != nullptr)
    {
        while (struct dirent* entry = readdir(dir))
        {
            String name(entry->d_name);
            if (!IsStringInString(name, filter) || name.length() <= 1)
                continue;
            if (n >= kMaxNames)
                continue;
            int dot = -1;
            // Only the last extension is cut: "level.01.txt" becomes "level.01". Stopping above
            // index 0 keeps a name whose only dot is in front whole.
            for (int i = name.length() - 1; i > 0; i--)
                if (name[i] == '.')
                {
                    dot = i;
                    break;
                }
            found[n++] = dot > 0 ? name.substring(0, dot) : name;
        }
        closedir(dir);
    }
    // Holds at least one element, so the caller gets an array to delete even when the folder is
    // missing or nothing matched.
    String* result = new String[n > 0 ? n : 1];
    for (int i = 0; i < n; i++)
        result[i] = found[i];
    delete[] found;
    *count = n;
    *names = result;
}

// Swaps on every host, unlike Read4 and Write4, and keeps only the low 32 bits.
void SwapEndian(unsigned long* value)
{
    uint32_t v = (uint32_t)*value;
    Reverse4(&v);
    *value = v;
}
void SwapEndian(int* value) { Reverse4(value); }
void SwapEndian(float* value) { Reverse4(value); }
void SwapEndian(signed char*) {}
void SwapEndian(unsigned char*) {}
void SwapEndian(char*) {}
