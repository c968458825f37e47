/*
 * Encodes one or two float buffers as Vorbis and writes the finished Ogg pages straight to a file.
 * Samples go to the analysis state in chunks, come back as blocks, become packets, and the packets
 * fill pages that WritePages puts on disk. One flag carries any write failure to the end, where
 * the library state is cleared and the file closed.
 */
#include "SG_OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <vorbis/vorbisenc.h>

// Without bFlush only pages that are already full are written; with it a part-filled page goes out
// too. Returns false on a short write.
static bool WritePages(FILE* pFile, ogg_stream_state& tStream, bool bFlush)
{
    ogg_page tPage;
    while (bFlush ? ogg_stream_flush(&tStream, &tPage) : ogg_stream_pageout(&tStream, &tPage))
    {
        if (fwrite(tPage.header, 1, tPage.header_len, pFile) != size_t(tPage.header_len) ||
            fwrite(tPage.body, 1, tPage.body_len, pFile) != size_t(tPage.body_len))
            return false;
    }
    return true;
}

bool SG_WriteOgg(const std::string& sPath, const SG_Buffer& tLeft, const SG_Buffer* ptRight, float fQuality)
{
    const int iChannels = ptRight ? 2 : 1;
    FILE* pFile = fopen(sPath.c_str(), "wb");
    if (!pFile)
        return false;

    vorbis_info tInfo;
    vorbis_info_init(&tInfo);
    if (vorbis_encode_init_vbr(&tInfo, iChannels, SG_SAMPLE_RATE, fQuality) != 0)
    {
        vorbis_info_clear(&tInfo);
        fclose(pFile);
        return false;
    }
    vorbis_comment tComment;
    vorbis_comment_init(&tComment);
    vorbis_comment_add_tag(&tComment, "ENCODER", "Zelmie's Quillery soundgen");
    vorbis_dsp_state tDsp;
    vorbis_block tBlock;
    vorbis_analysis_init(&tDsp, &tInfo);
    vorbis_block_init(&tDsp, &tBlock);
    ogg_stream_state tStream;
    ogg_stream_init(&tStream, 0x5A454C4D);

    ogg_packet tHeader, tHeaderComment, tHeaderCode;
    vorbis_analysis_headerout(&tDsp, &tComment, &tHeader, &tHeaderComment, &tHeaderCode);
    ogg_stream_packetin(&tStream, &tHeader);
    ogg_stream_packetin(&tStream, &tHeaderComment);
    ogg_stream_packetin(&tStream, &tHeaderCode);
    // Flushed so that the audio starts on a fresh page after the three headers, as Vorbis in Ogg
    // requires.
    bool bOk = WritePages(pFile, tStream, true);

    const size_t n = tLeft.size();
    const size_t iChunk = 4096;
    for (size_t iPos = 0; bOk;)
    {
        // At the end of the input iCount is 0, which tells the encoder that the stream is over.
        // 10,000 samples go in as 4096, 4096, 1808 and then 0. The right buffer must be at least
        // as long as the left, since only the left sets n.
        const size_t iCount = std::min(iChunk, n - iPos);
        if (iCount > 0)
        {
            float** ppfIn = vorbis_analysis_buffer(&tDsp, int(iCount));
            for (size_t i = 0; i < iCount; ++i)
            {
                ppfIn[0][i] = std::max(-1.0f, std::min(1.0f, tLeft[iPos + i]));
                if (ptRight)
                    ppfIn[1][i] = std::max(-1.0f, std::min(1.0f, (*ptRight)[iPos + i]));
            }
            vorbis_analysis_wrote(&tDsp, int(iCount));
        }
        else
            vorbis_analysis_wrote(&tDsp, 0);

        while (vorbis_analysis_blockout(&tDsp, &tBlock) == 1)
        {
            vorbis_analysis(&tBlock, nullptr);
            vorbis_bitrate_addblock(&tBlock);
            ogg_packet tPacket;
            while (vorbis_bitrate_flushpacket(&tDsp, &tPacket))
            {
                ogg_stream_packetin(&tStream, &tPacket);
                bOk = bOk && WritePages(pFile, tStream, false);
            }
        }
        if (iCount == 0)
            break;
        iPos += iCount;
    }
    bOk = bOk && WritePages(pFile, tStream, true);

    ogg_stream_clear(&tStream);
    vorbis_block_clear(&tBlock);
    vorbis_dsp_clear(&tDsp);
    vorbis_comment_clear(&tComment);
    vorbis_info_clear(&tInfo);
    // fclose comes first in the test so that it runs even after an earlier failure, and its own
    // result counts because buffered data may only reach the disk here.
    bOk = (fclose(pFile) == 0) && bOk;
    return bOk;
}
