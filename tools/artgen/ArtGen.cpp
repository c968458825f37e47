// Writes the interface pictures, sprites and bitmap fonts of the game into the
// graphics folder. Manifest.txt is the one list of what is written: every line
// must have a painter here, every painter a line there, and each picture is
// checked against its line before it is saved.
#include "ArtGen.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// One parsed manifest line; it sets the limits CheckAgainst applies to the finished picture, and
// the line number is kept for messages printed after the file is closed.
struct ManifestLine {
  std::string mcName;
  int miFrames = 1;
  int miFrameW = -1, miFrameH = -1;  // -1: free
  std::string mcPixels;              // rgb, rgba, glyphs
  int miLine = 0;
};

// Returns false when the file can't be opened or a line has a name but too few fields. Blank lines
// count toward n but add nothing, so a reported number matches the file as seen in an editor.
bool ReadManifest(const std::string& cPath, std::vector<ManifestLine>& raLines) {
  std::ifstream in(cPath);
  if (!in) return false;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    n++;
    size_t hash = line.find('#');
    // Cutting at the # first lets a remark follow the fields; a line that is nothing but a remark
    // then fails the name read below and is skipped.
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream ss(line);
    ManifestLine m;
    std::string w, h;
    if (!(ss >> m.mcName)) continue;
    if (!(ss >> m.miFrames >> w >> h >> m.mcPixels)) {
      std::fprintf(stderr, "artgen: %s:%d: expected name frames width height pixels\n", cPath.c_str(), n);
      return false;
    }
    m.miFrameW = w == "*" ? -1 : std::stoi(w);
    m.miFrameH = h == "*" ? -1 : std::stoi(h);
    m.miLine = n;
    raLines.push_back(m);
  }
  return true;
}

// Returns an empty string for a match, otherwise the first mismatch found, which main treats as
// fatal.
std::string CheckAgainst(const ArtPicture& p, const ManifestLine& m) {
  int w = cairo_image_surface_get_width(p.mpSurface), h = cairo_image_surface_get_height(p.mpSurface);
  std::vector<ArtFrame> frames = p.maFrames;
  // A painter that leaves the frame list empty has made one frame as large as the surface, so it
  // matches a manifest count of 1.
  if (frames.empty()) frames.push_back({0, 0, w, h});
  char buf[256];
  if ((int)frames.size() != m.miFrames) {
    std::snprintf(buf, sizeof buf, "%d frames, the manifest says %d", (int)frames.size(), m.miFrames);
    return buf;
  }
  // Wider surfaces do not survive the 16-bit row pitch of the game's picture loader.
  if (w > 16000) return "picture wider than 16000 pixels";
  for (const ArtFrame& f : frames) {
    if (f.miX < 0 || f.miY < 0 || f.miX + f.miW > w || f.miY + f.miH > h) return "frame outside the picture";
    if (m.miFrameW >= 0 && f.miW != m.miFrameW) return "frame width differs from the manifest";
    if (m.miFrameH >= 0 && f.miH != m.miFrameH) return "frame height differs from the manifest";
  }
  // Both tests compare two yes/no values, so they work in both directions: "glyphs" demands
  // coverage and any other word forbids it. Likewise a picture marked opaque passes with "rgb" and
  // fails with "rgba".
  if ((m.mcPixels == "glyphs") != p.mbCoverage) return "glyph strips and pictures mixed up";
  if ((m.mcPixels == "rgb") != p.mbOpaque) return "opacity differs from the manifest";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string cManifest, cOut, cSheet, cOnly;
  // Options are read in pairs, so a last option without a value is ignored, as is a pair with an
  // unknown name.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--manifest")) cManifest = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out")) cOut = argv[i + 1];
    else if (!std::strcmp(argv[i], "--sheet")) cSheet = argv[i + 1];
    else if (!std::strcmp(argv[i], "--only")) cOnly = argv[i + 1];
  }
  if (cManifest.empty() || cOut.empty()) {
    std::fprintf(stderr, "usage: artgen --manifest Manifest.txt --out Graphics [--sheet sheet.png] [--only name]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  std::vector<ManifestLine> lines;
  if (!ReadManifest(cManifest, lines)) {
    std::fprintf(stderr, "artgen: cannot read %s\n", cManifest.c_str());
    return 1;
  }
  std::vector<ArtEntry> entries;
  ArtAddSpritePainters(entries);
  ArtAddPanelPainters(entries);
  ArtAddDialogPainters(entries);
  ArtAddLogoPainters(entries);
  ArtAddFontPainters(entries);

  std::map<std::string, ArtPainter> painters;
  for (ArtEntry& e : entries) {
    // Assigning into the map would silently replace the earlier painter, so a duplicate stops the
    // run here.
    if (painters.count(e.mcName)) {
      std::fprintf(stderr, "artgen: two painters for %s\n", e.mcName.c_str());
      return 1;
    }
    painters[e.mcName] = e.mfPaint;
  }
  std::map<std::string, int> listed;
  // Mismatches between the two lists are counted rather than stopping at the first, so one run
  // reports them together, and no picture is painted until the lists agree.
  int iErrors = 0;
  for (const ManifestLine& m : lines) {
    if (listed.count(m.mcName)) {
      std::fprintf(stderr, "artgen: %s listed twice in the manifest\n", m.mcName.c_str());
      iErrors++;
    }
    listed[m.mcName] = 1;
    if (!painters.count(m.mcName)) {
      std::fprintf(stderr, "artgen: manifest line %d: nothing paints %s\n", m.miLine, m.mcName.c_str());
      iErrors++;
    }
  }
  for (const auto& p : painters)
    if (!listed.count(p.first)) {
      std::fprintf(stderr, "artgen: %s is painted but not in the manifest\n", p.first.c_str());
      iErrors++;
    }
  if (iErrors) return 1;

  std::filesystem::create_directories(cOut);
  std::vector<ArtPicture> pictures;
  pictures.reserve(lines.size());
  for (const ManifestLine& m : lines) {
    // The filter matches part of a name: "--only Complete" paints both ChapterComplete and
    // BookComplete. The list checks above have already covered the whole manifest.
    if (!cOnly.empty() && m.mcName.find(cOnly) == std::string::npos) continue;
    ArtPicture p = painters[m.mcName]();
    if (p.mcName != m.mcName) {
      std::fprintf(stderr, "artgen: painter of %s named its picture %s\n", m.mcName.c_str(), p.mcName.c_str());
      return 1;
    }
    std::string cWhy = CheckAgainst(p, m);
    if (!cWhy.empty()) {
      std::fprintf(stderr, "artgen: %s: %s\n", m.mcName.c_str(), cWhy.c_str());
      return 1;
    }
    std::string cError;
    std::string cBase = cOut + "/" + m.mcName;
    if (!ArtWritePng(p, cBase + ".png", cError)) {
      std::fprintf(stderr, "artgen: %s\n", cError.c_str());
      return 1;
    }
    // A list left by an earlier run would otherwise stay beside a picture that now has a single
    // frame. Removing a file that does not exist is not an error.
    std::filesystem::remove(cBase + "_ims.txt");
    if (p.maFrames.size() > 1 && !ArtWriteFrameList(p, cBase + "_ims.txt")) {
      std::fprintf(stderr, "artgen: cannot write %s_ims.txt\n", cBase.c_str());
      return 1;
    }
    // The copy holds the same surface pointer, so the surface must stay alive until the contact
    // sheet is done.
    pictures.push_back(p);
  }

  if (!cSheet.empty()) {
    std::map<std::string, const ArtPicture*> byName;
    for (const ArtPicture& p : pictures) byName[p.mcName] = &p;
    std::vector<ArtFontSample> fonts;
    for (const ArtPicture& p : pictures) {
      if (p.miFontRow < 0) continue;
      ArtFontSample s;
      s.mcName = p.mcName;
      s.mpGlyphs = &p;
      for (const ArtPicture& q : pictures)
        if (q.mcName.rfind(p.mcName + "_", 0) == 0) {
          if (q.mcName.find("_stroke_") != std::string::npos) s.mpStroke = &q;
          if (q.mcName.find("_Glow_") != std::string::npos) s.mpGlow = &q;
        }
      fonts.push_back(s);
    }
    if (!ArtWriteSheet(pictures, fonts, cSheet)) {
      std::fprintf(stderr, "artgen: cannot write the contact sheet %s\n", cSheet.c_str());
      return 1;
    }
  }
  for (ArtPicture& p : pictures) ArtFree(p);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("artgen: %d pictures in %.1f s\n", (int)pictures.size(), secs);
  return 0;
}
