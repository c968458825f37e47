// scenegen: paints the game's illustrated scenes into Graphics/ and a contact sheet.
// Usage: scenegen <graphics folder> <contact sheet png>
#include "Brush.h"
#include "Jobs.h"
#include "SceneManifest.h"

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace
{

// Runs fn once for each index below n and returns after the last call has ended. Threads draw
// indices from one shared counter, so a slow item holds up one thread while the rest go on. The
// order of calls isn't fixed, so fn must not let two indices touch the same data without a lock.
void RunParallel(size_t n, const std::function<void(size_t)>& fn)
{
    std::atomic<size_t> next{0};
    // hardware_concurrency may answer 0 when the count is unknown; the outer max still leaves one
    // worker.
    unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; t++)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;)
                fn(i);
        });
    for (std::thread& t : pool)
        t.join();
}

// Frames fill the grid from left to right, then downwards. The caller must have checked the frame
// count, because frames is indexed up to miFrames without a test.
Canvas LayOut(const SceneEntry& e, const Frames& frames)
{
    // Rounds up so that a part-filled last row gets its space: 7 frames in 3 columns give (7 + 2)
    // / 3 = 3 rows.
    int rows = (e.miFrames + e.miColumns - 1) / e.miColumns;
    Canvas sheet(e.miFrameW * e.miColumns, e.miFrameH * rows);
    for (int i = 0; i < e.miFrames; i++)
        sheet.Blit(frames[i], (i % e.miColumns) * e.miFrameW, (i / e.miColumns) * e.miFrameH);
    return sheet;
}

// The column and row sums must stay the same as in LayOut, or the rectangles listed here no longer
// match the sheet.
std::string FrameList(const SceneEntry& e)
{
    std::string s = "/ " + e.mcName + ": " + std::to_string(e.miFrames) + " frames\n";
    for (int i = 0; i < e.miFrames; i++)
        s += "xywh " + std::to_string((i % e.miColumns) * e.miFrameW) + " " +
             std::to_string((i / e.miColumns) * e.miFrameH) + " " + std::to_string(e.miFrameW) + " " +
             std::to_string(e.miFrameH) + "\n";
    return s;
}

// A copied patch must equal its background along its outer ring, or the seam shows;
// a blended overlay must be clear there.
std::string CheckPatch(const SceneEntry& e, const Frames& frames, const Canvas& bg)
{
    // Returns an empty text when the patch passes, otherwise the first problem found.
    for (int f = 0; f < e.miFrames; f++)
    {
        const Canvas& c = frames[f];
        int changed = 0;
        for (int y = 0; y < c.H(); y++)
            for (int x = 0; x < c.W(); x++)
            {
                bool ring = x == 0 || y == 0 || x == c.W() - 1 || y == c.H() - 1;
                uint32_t p = c.Get(x, y), q = bg.Get(e.miPatchX + x, e.miPatchY + y);
                // A copied patch is compared by colour alone, with both alphas forced to full. In
                // an overlay a pixel counts as soon as its alpha isn't zero, whatever its colour.
                bool differs = e.miPatch == SCENE_PATCH_COPIED ? (p | 0xFF000000) != (q | 0xFF000000) : (p >> 24) != 0;
                changed += differs;
                if (ring && differs)
                    return "frame " + std::to_string(f) + " does not meet its background at " + std::to_string(x) +
                           "," + std::to_string(y);
            }
        // At rest the patch must leave the background as it is, and each other frame must alter at
        // least one pixel, which catches a frame that was never drawn.
        if (f == e.miRestFrame && changed)
            return "resting frame differs from the background";
        if (f != e.miRestFrame && !changed)
            return "frame " + std::to_string(f) + " shows no change";
    }
    return "";
}

void ContactSheet(const std::vector<std::pair<std::string, Canvas>>& items, const std::string& cPath)
{
    const int cw = 200, ch = 172, cols = 10;
    int rows = (int)(items.size() + cols - 1) / cols;
    Canvas sheet(cw * cols, ch * rows);
    Brush b(sheet, 1);
    b.Gradient(0, 0, sheet.W(), sheet.H(), Hex(0x403830), Hex(0x302824));
    RunParallel(items.size(), [&](size_t i) {
        const Canvas& c = items[i].second;
        // The smaller ratio keeps the proportions inside 190 by 142. A 380 by 142 picture gets k =
        // 0.5 and becomes 190 by 71; small pictures are enlarged in the same way.
        double k = std::min(190.0 / c.W(), 142.0 / c.H());
        int w = std::max(1, (int)(c.W() * k)), h = std::max(1, (int)(c.H() * k));
        Canvas small = c.Scaled(w, h);
        Canvas cell(cw, ch);
        Brush cb(cell, 2);
        // The chequered ground makes the transparent parts of a picture visible.
        for (int y = 0; y < 146; y += 8)
            for (int x = 0; x < 196; x += 8)
                cb.Fill(Brush::Rect(x + 2, y + 2, 8, 8), ((x + y) / 8) % 2 ? Hex(0x9A928A) : Hex(0xB8B0A8), 1, false);
        cell.Over(small, (cw - w) / 2, 4 + (142 - h) / 2);
        cb.Font("DejaVu Sans", 10);
        cb.Text(items[i].first, cw / 2.0, ch - 12, Hex(0xF0E8D8), 0.5);
        // Static, so that all the workers share one lock; a plain local would give each call its
        // own. Only the copy into the shared sheet needs it, as each cell is drawn privately.
        static std::mutex m;
        std::lock_guard<std::mutex> lock(m);
        sheet.Over(cell, (int)(i % cols) * cw, (int)(i / cols) * ch);
    });
    sheet.MakeOpaque();
    sheet.WritePng(cPath, false);
}

} // namespace

// Paints the jobs, checks the results against the manifest, then writes sheets, frame lists and
// the contact sheet. Returns 2 for missing arguments, 1 for a failed check or sheet write,
// otherwise 0.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: scenegen <graphics folder> <contact sheet png>\n");
        return 2;
    }
    std::string cOut = argv[1];
    // The result is ignored because the folder usually exists already. Only the last level of the
    // path is made.
    mkdir(cOut.c_str(), 0755);
    std::string cSheet = argv[2];
    // Keeps the closing slash, so a file name can be appended directly: "out/sheet.png" gives
    // "out/", and "sheet.png" gives nothing.
    std::string cSheetDir = cSheet.find('/') == std::string::npos ? "" : cSheet.substr(0, cSheet.rfind('/') + 1);

    std::vector<Job> jobs;
    AddBackgroundJobs(jobs);
    AddSummaryJobs(jobs);
    AddShopJobs(jobs);
    AddTypewriterJobs(jobs);
    AddPageJobs(jobs);
    // One slot per job, made before the threads start, so no job needs a lock. The merge below
    // follows job order and doesn't depend on which job finished first.
    std::vector<JobOutput> outputs(jobs.size());
    RunParallel(jobs.size(), [&](size_t i) { jobs[i](outputs[i]); });

    std::map<std::string, Frames> painted;
    std::vector<std::pair<std::string, Canvas>> previews;
    for (JobOutput& o : outputs)
        for (auto& item : o)
        {
            // A leading ~ marks a picture for the contact sheet only; it never reaches the
            // manifest check, and just its first frame is used.
            if (item.first[0] == '~')
            {
                previews.emplace_back(item.first.substr(1), item.second[0]);
                if (getenv("SCENEGEN_MONTAGE"))
                    item.second[0].WritePng(cSheetDir + "preview_" + std::to_string(previews.size()) + ".png", false);
            }
            else
                painted[item.first] = std::move(item.second);
        }

    // SCENEGEN_MONTAGE=a,b,c,d writes those four pictures side by side to montage.png beside the
    // contact sheet (and the previews as preview_<n>.png), for looking closely while painting.
    if (const char* pMontage = getenv("SCENEGEN_MONTAGE"))
    {
        Canvas m(800, 600);
        std::string list = pMontage;
        int n = 0;
        for (size_t start = 0; start <= list.size() && n < 4;)
        {
            size_t end = list.find(',', start);
            std::string name = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Asks count first, since the [] of a map would add an empty entry for an unknown
            // name.
            if (painted.count(name))
                m.Blit(painted[name][0].Scaled(400, 300), (n % 2) * 400, (n / 2) * 300);
            // Unknown names are counted too, so their quarter stays empty and the others keep
            // their places.
            n++;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        m.MakeOpaque();
        m.WritePng(cSheetDir + "montage.png", false);
    }

    // The book summary as the game shows it: the spread, then the book's picture through the shared mask.
    if (painted.count("Summary_Background") && painted.count("Summary_frogprince") && painted.count("Summary_Matte"))
    {
        // A copy, because the picture is laid over it while the painted background must still be
        // written unchanged.
        Canvas look = painted["Summary_Background"][0];
        const Canvas &pic = painted["Summary_frogprince"][0], &matte = painted["Summary_Matte"][0];
        Canvas shown(pic.W(), pic.H());
        // The matte is turned round into alpha: 0 becomes 255 and shows the picture, 255 becomes 0
        // and lets the spread through.
        for (int y = 0; y < pic.H(); y++)
            for (int x = 0; x < pic.W(); x++)
                shown.Set(x, y, ((255 - ((matte.Get(x, y) >> 8) & 255)) << 24) | (pic.Get(x, y) & 0xFFFFFF));
        // Cairo has to be told that pixels were changed outside its own drawing calls before the
        // surface is used as a source.
        cairo_surface_mark_dirty(cairo_get_target(shown.Cr()));
        look.Over(shown, 29, 50);
        previews.emplace_back("Summary (as shown)", look);
        if (getenv("SCENEGEN_MONTAGE"))
            look.WritePng(cSheetDir + "preview_summary.png", false);
    }

    // Thumbnails of the level backgrounds, in level order.
    Frames thumbs;
    for (size_t b = 0; b < SceneBooks().size(); b++)
        for (int p = 1; p <= SceneBooks()[b].miLevels; p++)
            if (painted.count(SceneBackgroundName((int)b, p)))
                thumbs.push_back(painted[SceneBackgroundName((int)b, p)][0].Scaled(SCENE_THUMB_W, SCENE_THUMB_H));
    painted["Level_Thumbs"] = thumbs;

    int failures = 0;
    std::map<std::string, bool> known;
    std::vector<const SceneEntry*> entries;
    for (const SceneEntry& e : SceneManifest())
    {
        known[e.mcName] = true;
        auto it = painted.find(e.mcName);
        // LayOut and CheckPatch index the frames by the manifest's count, so an entry with another
        // count must not get past this point.
        if (it == painted.end() || (int)it->second.size() != e.miFrames)
        {
            if (!getenv("SCENEGEN_QUIET"))
                fprintf(stderr, "scenegen: %s: not painted with %d frames\n", e.mcName.c_str(), e.miFrames);
            failures++;
            continue;
        }
        for (const Canvas& c : it->second)
            if (c.W() != e.miFrameW || c.H() != e.miFrameH)
            {
                fprintf(stderr, "scenegen: %s: frame is %dx%d, not %dx%d\n", e.mcName.c_str(), c.W(), c.H(),
                        e.miFrameW, e.miFrameH);
                failures++;
            }
        // The patch is held against the first frame of its background, and goes unchecked if that
        // background wasn't painted.
        if (e.miPatch != SCENE_PATCH_NONE && painted.count(e.mcPatchOf))
        {
            std::string err = CheckPatch(e, it->second, painted[e.mcPatchOf][0]);
            if (!err.empty())
            {
                fprintf(stderr, "scenegen: %s: %s\n", e.mcName.c_str(), err.c_str());
                failures++;
            }
        }
        entries.push_back(&e);
    }
    // The check in the other direction, so a misspelt job name is reported as well as the picture
    // it should have been.
    for (auto& item : painted)
        if (!known.count(item.first))
        {
            fprintf(stderr, "scenegen: %s is painted but not in the manifest\n", item.first.c_str());
            failures++;
        }
    // SCENEGEN_KEEP_GOING writes what was painted anyway, for looking at while painting.
    bool bKeepGoing = getenv("SCENEGEN_KEEP_GOING") != nullptr;
    if (failures && !bKeepGoing)
        return 1;

    // Each worker fills its own slot, and the finished sheets are kept for the contact sheet.
    std::vector<Canvas> sheets(entries.size(), Canvas(1, 1));
    std::atomic<int> writeFailures{0};
    RunParallel(entries.size(), [&](size_t i) {
        const SceneEntry& e = *entries[i];
        sheets[i] = LayOut(e, painted[e.mcName]);
        if (e.miKind != SCENE_KIND_ALPHA)
            sheets[i].MakeOpaque();
        std::string base = cOut + "/" + e.mcName;
        if (!sheets[i].WritePng(base + ".png", e.miKind == SCENE_KIND_ALPHA, e.miKind != SCENE_KIND_MASK))
            writeFailures++;
        std::string list = base + "_ims.txt";
        // A picture with one frame has no list, and one left from an earlier run is removed so
        // that it can't describe frames that are gone.
        if (e.miFrames > 1)
        {
            FILE* f = fopen(list.c_str(), "wb");
            std::string s = FrameList(e);
            if (!f || fwrite(s.data(), 1, s.size(), f) != s.size() || fclose(f) != 0)
                writeFailures++;
        }
        else
            remove(list.c_str());
    });
    if (writeFailures)
    {
        fprintf(stderr, "scenegen: could not write into %s\n", cOut.c_str());
        return 1;
    }

    std::vector<std::pair<std::string, Canvas>> items;
    for (size_t i = 0; i < entries.size(); i++)
        items.emplace_back(entries[i]->mcName, sheets[i]);
    for (auto& p : previews)
        items.push_back(p);
    ContactSheet(items, argv[2]);
    // When writing went on in spite of failed checks, the exit code still reports them.
    return failures ? 1 : 0;
}
