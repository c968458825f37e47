/*
 * Plays a range of orders from an in-memory module through libxmp and measures its length, peak
 * and RMS, keeping the audio on request. Results go into tOut, which is reset first. False means
 * the module did not load or the player did not start.
 */
#include "SG_ModuleRender.h"

#include <cmath>
#include <xmp.h>

bool SG_RenderSection(const std::vector<uint8_t>& auModule, int iFirstOrder, int iLastOrder,
                      double fMaxSeconds, bool bKeepAudio, SG_SectionRender& tOut)
{
    tOut = SG_SectionRender();
    xmp_context tCtx = xmp_create_context();
    if (xmp_load_module_from_memory(tCtx, auModule.data(), long(auModule.size())) != 0)
    {
        xmp_free_context(tCtx);
        return false;
    }
    bool bOk = xmp_start_player(tCtx, SG_SAMPLE_RATE, 0) == 0;
    if (bOk)
    {
        xmp_set_position(tCtx, iFirstOrder);
        double fSum = 0.0;
        long iFrames = 0;
        int iLastPos = iFirstOrder;
        const long iMaxFrames = long(fMaxSeconds * SG_SAMPLE_RATE);
        while (iFrames < iMaxFrames && xmp_play_frame(tCtx) == 0)
        {
            xmp_frame_info tInfo;
            xmp_get_frame_info(tCtx, &tInfo);
            // Tested before anything is counted, so audio from outside the range or from a repeat
            // stays out of the figures.
            if (tInfo.pos > iLastOrder || tInfo.pos < iFirstOrder || tInfo.loop_count > 0)
                break;
            if (tInfo.pos != iLastPos && tInfo.pos != iLastPos + 1)
                tOut.mbLeftInOrder = false;
            iLastPos = tInfo.pos;
            const int16_t* piPcm = static_cast<const int16_t*>(tInfo.buffer);
            // Format 0 gives interleaved signed 16-bit stereo, so a left and right pair takes four
            // bytes.
            const int n = tInfo.buffer_size / 4;
            for (int i = 0; i < n; ++i)
            {
                double l = piPcm[2 * i] / 32768.0, r = piPcm[2 * i + 1] / 32768.0;
                fSum += l * l + r * r;
                tOut.mfPeak = std::max(tOut.mfPeak, std::max(std::fabs(l), std::fabs(r)));
                if (bKeepAudio)
                {
                    tOut.mtLeft.push_back(float(l));
                    tOut.mtRight.push_back(float(r));
                }
            }
            iFrames += n;
        }
        tOut.mfSeconds = double(iFrames) / SG_SAMPLE_RATE;
        // Each pair added two squares to fSum, hence the doubled divisor.
        tOut.mfRms = iFrames > 0 ? std::sqrt(fSum / (2.0 * iFrames)) : 0.0;
        xmp_end_player(tCtx);
    }
    xmp_release_module(tCtx);
    xmp_free_context(tCtx);
    return bOk;
}
