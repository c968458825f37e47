/*
 * Composes a tracker module of calm pieces, one per row of a style table, from seeded random
 * choices held in check by musical rules. For each style a SectionComposer writes three eight-bar
 * themes, lays them out in a form and adds the accompaniment bar by bar, all as a list of events.
 * WriteEvents turns the events into cells, and SG_ComposeModule cuts these into patterns and
 * enters them in the order list, with a silent separator around the sections. Tunes are held as
 * scale steps and become MIDI notes only when placed, so one theme can return in another key,
 * octave or instrument. Random draws within a section come from one generator, so an added or
 * removed draw changes what follows it in that section.
 */
#include "SG_Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SG_Dsp.h"
#include "SG_Instruments.h"
#include "SG_Random.h"

namespace
{
// A row is a sixteenth note: a 4/4 bar has 16 rows, the other two metres have 12, grouped as three
// fours or two sixes.
enum Meter
{
    METER_4_4,
    METER_3_4,
    METER_6_8
};

enum AccompanimentMode
{
    ACC_SUSTAIN, // held chords
    ACC_WALTZ,   // short chords on the second and third beat
    ACC_BLOCK    // struck chords on the strong beats
};

// Only the sixteenths play on each row. The other figures play on every second row and differ in
// the order of their chord tones.
enum ArpMode
{
    ARP_EIGHTHS,
    ARP_SIXTEENTHS,
    ARP_BROKEN,
    ARP_ALBERTI
};

// The order matters. Channels before CH_SPEED carry notes and are released by loops that run up to
// it; the last two carry nothing but speed and tempo effects.
enum Channel
{
    CH_LEAD,
    CH_LEAD2,
    CH_COUNTER,
    CH_PAD,              // three voices
    CH_ARP = CH_PAD + 3, // two, alternating so that notes ring into each other
    CH_BASS = CH_ARP + 2,
    CH_SHAKER,
    CH_TIMPANI,
    CH_TRIANGLE,
    CH_SPEED,
    CH_TEMPO,
    CH_COUNT
};

// The table below fills this by position, so a new or moved field means changing each of its rows.
struct Style
{
    const char* mpcName;
    // Both orders belong to the section. Sections must leave exactly one order free between them
    // for the separator, as 18 and 20 leave 19.
    int miFirstOrder, miLastOrder;
    int miTonic; // MIDI note of the key's tonic, 60..69
    bool mbMinor;
    Meter meMeter;
    int miTempo; // beats per minute (dotted quarters in 6/8)
    int miBarsPerPattern;
    // A negative miCounter leaves the slow second voice out.
    int miLead1, miLead2, miCounter;
    int miPad;
    AccompanimentMode meAccompaniment;
    int miArp;
    ArpMode meArp;
    int miBass;
    bool mbShaker, mbTimpani, mbTriangle;
    // Rows of the progression tables, taken modulo 4, 2 or 3 in Compose according to the table's
    // size. The third theme reads a major table even in a minor piece.
    int miProgA, miProgB, miProgC;
    int miBusy; // 0 long notes .. 2 lively
    // Another seed gives another tune and other details with the same form, keys and instruments.
    uint64_t mulSeed;
};

// Keys, metres, tempos and colours differ from piece to piece; every one is calm.
const Style gatStyles[] = {
    {"Title waltz",
     1,
     18,
     65,
     false,
     METER_3_4,
     108,
     4,
     SG_INST_MUSIC_BOX,
     SG_INST_FLUTE,
     SG_INST_STRINGS,
     SG_INST_PIZZICATO,
     ACC_WALTZ,
     SG_INST_HARP,
     ARP_EIGHTHS,
     SG_INST_UPRIGHT_BASS,
     false,
     false,
     true,
     0,
     0,
     0,
     1,
     101},
    {"Meadow morning",
     20,
     52,
     62,
     false,
     METER_4_4,
     84,
     2,
     SG_INST_FLUTE,
     SG_INST_CLARINET,
     SG_INST_CLARINET,
     SG_INST_STRINGS,
     ACC_SUSTAIN,
     SG_INST_HARP,
     ARP_EIGHTHS,
     SG_INST_UPRIGHT_BASS,
     false,
     false,
     false,
     1,
     1,
     0,
     1,
     202},
    {"Lantern song",
     54,
     82,
     69,
     true,
     METER_6_8,
     64,
     4,
     SG_INST_OBOE,
     SG_INST_FLUTE,
     SG_INST_CLARINET,
     SG_INST_CHOIR,
     ACC_SUSTAIN,
     SG_INST_HARP,
     ARP_BROKEN,
     SG_INST_SOFT_BASS,
     false,
     true,
     false,
     0,
     0,
     0,
     0,
     303},
    {"Moon lullaby",
     84,
     99,
     63,
     false,
     METER_4_4,
     72,
     4,
     SG_INST_CELESTA,
     SG_INST_EPIANO,
     SG_INST_FLUTE,
     SG_INST_STRINGS,
     ACC_SUSTAIN,
     SG_INST_MUSIC_BOX,
     ARP_EIGHTHS,
     SG_INST_SOFT_BASS,
     false,
     false,
     true,
     2,
     2,
     1,
     0,
     404},
    {"Village dance",
     101,
     126,
     67,
     false,
     METER_3_4,
     100,
     4,
     SG_INST_CLARINET,
     SG_INST_MUSIC_BOX,
     SG_INST_STRINGS,
     SG_INST_GUITAR,
     ACC_WALTZ,
     SG_INST_GLOCKENSPIEL,
     ARP_EIGHTHS,
     SG_INST_UPRIGHT_BASS,
     false,
     false,
     true,
     3,
     0,
     1,
     2,
     505},
    {"Garden games",
     128,
     150,
     70,
     false,
     METER_4_4,
     104,
     4,
     SG_INST_MARIMBA,
     SG_INST_FLUTE,
     SG_INST_CLARINET,
     SG_INST_EPIANO,
     ACC_BLOCK,
     SG_INST_PIZZICATO,
     ARP_ALBERTI,
     SG_INST_UPRIGHT_BASS,
     true,
     false,
     false,
     1,
     2,
     0,
     2,
     606},
    {"Forest paths",
     152,
     168,
     64,
     true,
     METER_4_4,
     80,
     4,
     SG_INST_HARP,
     SG_INST_OBOE,
     SG_INST_CLARINET,
     SG_INST_CHOIR,
     ACC_SUSTAIN,
     SG_INST_CELESTA,
     ARP_SIXTEENTHS,
     SG_INST_SOFT_BASS,
     false,
     true,
     false,
     1,
     1,
     1,
     0,
     707},
    {"River boat",
     170,
     196,
     60,
     false,
     METER_6_8,
     66,
     4,
     SG_INST_FLUTE,
     SG_INST_OBOE,
     SG_INST_CLARINET,
     SG_INST_REED,
     ACC_SUSTAIN,
     SG_INST_GUITAR,
     ARP_BROKEN,
     SG_INST_UPRIGHT_BASS,
     true,
     false,
     false,
     2,
     0,
     1,
     1,
     808},
    {"Evening tale",
     198,
     220,
     62,
     true,
     METER_3_4,
     96,
     4,
     SG_INST_STRINGS,
     SG_INST_CELESTA,
     SG_INST_FLUTE,
     SG_INST_HARP,
     ACC_WALTZ,
     SG_INST_MUSIC_BOX,
     ARP_EIGHTHS,
     SG_INST_UPRIGHT_BASS,
     false,
     false,
     true,
     2,
     1,
     0,
     1,
     909},
};
constexpr int NUM_STYLES = int(sizeof(gatStyles) / sizeof(gatStyles[0]));

// Chord progressions, one scale degree per bar (0 = tonic). A phrases end at home,
// B phrases on the dominant so that the tune returns.
const int gaaiMajorA[4][8] = {
    {0, 5, 3, 4, 0, 5, 4, 0}, {0, 3, 0, 4, 0, 3, 4, 0}, {0, 2, 3, 4, 5, 3, 4, 0}, {0, 3, 5, 4, 3, 0, 4, 0}};
const int gaaiMajorB[3][8] = {{3, 4, 2, 5, 3, 0, 1, 4}, {5, 3, 0, 4, 5, 3, 1, 4}, {3, 0, 3, 4, 2, 5, 1, 4}};
// There is no minor counterpart, because a minor piece moves to its relative major for this theme.
// Both rows end on the tonic, so the phrase closes by itself.
const int gaaiMajorC[2][8] = {{5, 2, 3, 0, 5, 1, 4, 0}, {3, 4, 0, 5, 3, 1, 4, 0}};
const int gaaiMinorA[4][8] = {
    {0, 5, 2, 6, 0, 3, 4, 0}, {0, 3, 6, 2, 5, 3, 4, 0}, {0, 6, 5, 4, 0, 3, 4, 0}, {0, 5, 3, 4, 0, 5, 4, 0}};
const int gaaiMinorB[3][8] = {{5, 6, 2, 5, 3, 0, 3, 4}, {2, 6, 0, 5, 3, 5, 3, 4}, {5, 3, 6, 2, 5, 3, 3, 4}};

const int gaiMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
// Natural minor, with the seventh at 10. StepToMidi raises it to 11 under the dominant.
const int gaiMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

struct Range
{
    int miLo, miHi;
};

// The MIDI notes, both ends included, where an instrument should carry a tune. PlaceMelody picks
// an octave by them but doesn't clamp, so a wide tune may still go past an end.
Range InstrumentRange(int iInst)
{
    switch (iInst)
    {
    case SG_INST_MUSIC_BOX:
        return {74, 96};
    case SG_INST_CELESTA:
        return {67, 91};
    case SG_INST_HARP:
        return {60, 86};
    case SG_INST_FLUTE:
        return {72, 93};
    case SG_INST_CLARINET:
        return {55, 80};
    case SG_INST_STRINGS:
        return {62, 88};
    case SG_INST_EPIANO:
        return {60, 84};
    case SG_INST_MARIMBA:
        return {62, 86};
    case SG_INST_OBOE:
        return {62, 86};
    case SG_INST_GLOCKENSPIEL:
        return {79, 100};
    default:
        return {60, 84};
    }
}

// Sustained voices are louder for the same volume than struck ones.
double InstrumentWeight(int iInst)
{
    // Add multiplies each velocity by this weight. PlaceMelody first divides by its square root,
    // so a tune keeps only the root: a flute's 0.72 counts as about 0.85 there.
    switch (iInst)
    {
    case SG_INST_STRINGS:
    case SG_INST_CHOIR:
        return 0.62;
    case SG_INST_REED:
        return 0.5;
    case SG_INST_FLUTE:
        return 0.72;
    case SG_INST_CLARINET:
    case SG_INST_OBOE:
        return 0.62;
    case SG_INST_SOFT_BASS:
        return 0.7;
    case SG_INST_GLOCKENSPIEL:
        return 0.55;
    case SG_INST_MUSIC_BOX:
        return 0.9;
    case SG_INST_HARP:
        return 0.8;
    default:
        return 1.0;
    }
}

// Decides whether a lead gets a soft echo and whether pad chords are rolled. Pizzicato isn't
// listed, so PlacePad asks for it separately.
bool IsStruck(int iInst)
{
    switch (iInst)
    {
    case SG_INST_MUSIC_BOX:
    case SG_INST_CELESTA:
    case SG_INST_HARP:
    case SG_INST_MARIMBA:
    case SG_INST_EPIANO:
    case SG_INST_GUITAR:
    case SG_INST_GLOCKENSPIEL:
        return true;
    default:
        return false;
    }
}

// One note or release, with its row counted from the start of the section. Events needn't be made
// in time order, since WriteEvents sorts them.
struct Event
{
    int miRow;
    int miChannel;
    int miMidi; // -1 = key off only
    int miInst;
    // Already holds the instrument's weight and the small random variation; the section's gain
    // comes later.
    double mfVelocity;
    int miDuration; // rows; 0 = rings until the channel's next note
    // Less than a row: the note starts this many ticks late, which must stay below the section's
    // speed.
    int miDelayTicks = 0;
};

// A note without key or octave: step 0 is the tonic, 7 the tonic above, and negative steps lie
// below.
struct MelodyNote
{
    int miRow; // within the phrase
    int miDur;
    int miStep; // scale step from the tonic
};

using Rhythm = std::vector<std::pair<int, int>>;

// Rounds downwards for a positive b. Plain division would put step -1 in octave 0; here (1 + 6) /
// 7 = 1 gives octave -1.
int FloorDiv(int a, int b)
{
    return (a >= 0) ? a / b : -((-a + b - 1) / b);
}

// The degree that goes with FloorDiv: step -1 is degree 6, since -1 = 7 * -1 + 6.
int Mod7(int s)
{
    return ((s % 7) + 7) % 7;
}

// Composes one section. The last pad chord, the last counter note and the generator carry over
// from bar to bar, so bars must be placed in playing order. Use a new object for each piece:
// Compose clears the events but not this state, so a second call would differ.
class SectionComposer
{
  public:
    SectionComposer(const Style& tStyle) : mtStyle(tStyle), mtRng(tStyle.mulSeed)
    {
        switch (tStyle.meMeter)
        {
        case METER_4_4:
            miRowsPerBar = 16;
            break;
        case METER_3_4:
        case METER_6_8:
            miRowsPerBar = 12;
            break;
        }
    }

    int RowsPerBar() const { return miRowsPerBar; }
    // Ticks per row. With 4 for the six rows of a dotted quarter and 6 for the four rows of a
    // quarter, a beat has 24 ticks in either metre.
    int Speed() const { return mtStyle.meMeter == METER_6_8 ? 4 : 6; }
    // rows per beat: 4 sixteenths, or 6 in a dotted quarter; BPM follows from speed and tempo
    int Bpm() const
    {
        int iRowsPerBeat = mtStyle.meMeter == METER_6_8 ? 6 : 4;
        // A row lasts speed * 2.5 / BPM seconds, solved here for BPM. For 84 in 4/4 that is 6 *
        // 2.5 * 84 * 4 / 60 = 84; with the present speeds the result equals miTempo.
        return int(std::lround(Speed() * 2.5 * mtStyle.miTempo * iRowsPerBeat / 60.0));
    }
    int Bars() const { return (mtStyle.miLastOrder - mtStyle.miFirstOrder + 1) * mtStyle.miBarsPerPattern; }

    std::vector<Event> Compose();

  private:
    // A reference, so the style must outlive the composer.
    const Style& mtStyle;
    SG_Random mtRng;
    int miRowsPerBar = 16;
    std::vector<Event> matEvents;
    // The MIDI notes of the previous pad chord from low to high; empty until the first one is
    // placed.
    std::vector<int> maiPadVoicing;
    int miCounterMidi = 64;
    bool mbOtherFigure = false; // the contrasting theme takes another arpeggio figure
    // Compose sets this and mbMajorKey for one phrase and must clear them afterwards, or the
    // following bars would sound in the wrong key.
    int miKeyShift = 0;         // semitones above the home key for the phrase being placed
    bool mbMajorKey = false;    // a minor piece visiting its relative major

    bool InMinor() const { return mtStyle.mbMinor && !mbMajorKey; }
    const int* Scale() const { return InMinor() ? gaiMinorScale : gaiMajorScale; }

    // The chord matters only for the raised seventh. With tonic 62 in major, step 8 is 62 + 12 + 2
    // = 76; with tonic 69 in minor, step 6 over chord 4 is 69 + 10 + 1 = 80.
    int StepToMidi(int iStep, int iChord) const
    {
        int iDeg = Mod7(iStep);
        int iSemis = Scale()[iDeg];
        // harmonic minor: the leading tone is raised under the dominant
        if (InMinor() && Mod7(iChord) == 4 && iDeg == 6)
            iSemis += 1;
        return mtStyle.miTonic + miKeyShift + 12 * FloorDiv(iStep, 7) + iSemis;
    }
    // True for root, third and fifth in any octave: over chord 5, step 0 gives Mod7(-5) = 2, the
    // third.
    bool IsChordStep(int iStep, int iChord) const
    {
        int d = Mod7(iStep - iChord);
        return d == 0 || d == 2 || d == 4;
    }
    // Always root, third, fifth in that order; PlacePad and PlaceBar pick them out by position.
    std::vector<int> ChordPitchClasses(int iChord) const
    {
        return {StepToMidi(iChord, iChord) % 12, StepToMidi(iChord + 2, iChord) % 12,
                StepToMidi(iChord + 4, iChord) % 12};
    }
    // Takes a row within the bar, not within the phrase. In 3/4 only the first row is strong.
    bool IsStrongRow(int iRow) const
    {
        if (iRow == 0)
            return true;
        if (mtStyle.meMeter == METER_4_4)
            return iRow == 8;
        if (mtStyle.meMeter == METER_6_8)
            return iRow == 6;
        return false;
    }

    // Each placed note costs one random draw, so an extra note anywhere shifts the later choices
    // in the section.
    void Add(int iRow, int iChannel, int iMidi, int iInst, double fVel, int iDur)
    {
        double fV = fVel * InstrumentWeight(iInst) * mtRng.Range(0.93, 1.0);
        matEvents.push_back({iRow, iChannel, iMidi, iInst, fV, iDur});
    }

    const std::vector<Rhythm>& Rhythms() const;
    const std::vector<Rhythm>& HalfCadences() const;
    const std::vector<Rhythm>& FullCadences() const;
    // The list must not be empty.
    const Rhythm& Pick(const std::vector<Rhythm>& atR) { return atR[mtRng.Int(0, int(atR.size()) - 1)]; }
    // Of two candidates, the one closer to the piece's liking for few or many notes.
    const Rhythm& PickBar()
    {
        const Rhythm& a = Pick(Rhythms());
        const Rhythm& b = Pick(Rhythms());
        // The wished number of notes runs from 2 to 4, or 3 to 5 in 4/4. With miBusy 2 in 4/4 it
        // is 5, so a bar of six notes beats one of two; on a tie the first stays.
        const int iWant = 2 + mtStyle.miBusy + (mtStyle.meMeter == METER_4_4 ? 1 : 0);
        return std::abs(int(a.size()) - iWant) <= std::abs(int(b.size()) - iWant) ? a : b;
    }

    int PickChordTone(int iCur, int iChord, int iTarget, int iLo, int iHi, bool bPreferRoot);
    int PickStep(int iCur, int iTarget, int iLastMove, int iLo, int iHi);
    std::vector<MelodyNote> MakeMelody(const int* aiChords);

    void PlaceMelody(int iBarStart, const std::vector<MelodyNote>& atMelody, const int* aiChords, int iInst,
                     int iChannel, double fVel, int iHarmony, int iDelayRows = 0);
    void PlaceBar(int iBar, int iChord, int iDensity, bool bPhraseStart, bool bLastBar);
    void PlacePad(int iRow, int iChord, int iDur, double fVel);
    void PlaceArp(int iRow, int iChord, double fVel);
    void PlaceBass(int iRow, int iChord, bool bHold);
};

// Each figure is a list of start row and length. It begins at row 0, has no gaps and fills the bar
// exactly: 16 rows in 4/4, 12 in the others. Keep this for new figures, because MakeMelody sets
// them end to end.
const std::vector<Rhythm>& SectionComposer::Rhythms() const
{
    static const std::vector<Rhythm> at44 = {{{0, 4}, {4, 4}, {8, 4}, {12, 4}},
                                             {{0, 8}, {8, 4}, {12, 4}},
                                             {{0, 6}, {6, 2}, {8, 4}, {12, 4}},
                                             {{0, 4}, {4, 4}, {8, 8}},
                                             {{0, 2}, {2, 2}, {4, 4}, {8, 8}},
                                             {{0, 6}, {6, 2}, {8, 8}},
                                             {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
                                             {{0, 12}, {12, 4}},
                                             {{0, 4}, {4, 4}, {8, 4}, {12, 2}, {14, 2}},
                                             {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
                                             {{0, 3}, {3, 1}, {4, 4}, {8, 3}, {11, 1}, {12, 4}},
                                             {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}},
                                             {{0, 8}, {8, 8}},
                                             {{0, 6}, {6, 6}, {12, 4}}};
    static const std::vector<Rhythm> at34 = {
        {{0, 4}, {4, 4}, {8, 4}},         {{0, 8}, {8, 4}},
        {{0, 6}, {6, 2}, {8, 4}},         {{0, 4}, {4, 2}, {6, 2}, {8, 4}},
        {{0, 2}, {2, 2}, {4, 4}, {8, 4}}, {{0, 4}, {4, 8}},
        {{0, 3}, {3, 1}, {4, 4}, {8, 4}}, {{0, 6}, {6, 2}, {8, 2}, {10, 2}},
        {{0, 8}, {8, 2}, {10, 2}},        {{0, 12}}};
    static const std::vector<Rhythm> at68 = {{{0, 4}, {4, 2}, {6, 4}, {10, 2}},
                                             {{0, 6}, {6, 4}, {10, 2}},
                                             {{0, 2}, {2, 2}, {4, 2}, {6, 4}, {10, 2}},
                                             {{0, 4}, {4, 2}, {6, 6}},
                                             {{0, 6}, {6, 2}, {8, 2}, {10, 2}},
                                             {{0, 3}, {3, 1}, {4, 2}, {6, 6}},
                                             {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}},
                                             {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}},
                                             {{0, 12}}};
    return mtStyle.meMeter == METER_4_4 ? at44 : mtStyle.meMeter == METER_3_4 ? at34 : at68;
}

// Endings for the fourth bar, with few notes so that the tune comes to rest.
const std::vector<Rhythm>& SectionComposer::HalfCadences() const
{
    static const std::vector<Rhythm> at44 = {{{0, 8}, {8, 8}}, {{0, 4}, {4, 4}, {8, 8}}, {{0, 12}, {12, 4}}};
    static const std::vector<Rhythm> at34 = {{{0, 8}, {8, 4}}, {{0, 12}}, {{0, 4}, {4, 8}}};
    static const std::vector<Rhythm> at68 = {{{0, 6}, {6, 6}}, {{0, 4}, {4, 2}, {6, 6}}};
    return mtStyle.meMeter == METER_4_4 ? at44 : mtStyle.meMeter == METER_3_4 ? at34 : at68;
}

const std::vector<Rhythm>& SectionComposer::FullCadences() const
{
    static const std::vector<Rhythm> at44 = {{{0, 16}}, {{0, 8}, {8, 8}}, {{0, 4}, {4, 4}, {8, 8}}};
    static const std::vector<Rhythm> at34 = {{{0, 12}}, {{0, 8}, {8, 4}}};
    static const std::vector<Rhythm> at68 = {{{0, 12}}, {{0, 6}, {6, 6}}};
    return mtStyle.meMeter == METER_4_4 ? at44 : mtStyle.meMeter == METER_3_4 ? at34 : at68;
}

// Draws a chord tone within four steps of iCur and inside the limits. Near tones weigh more, tones
// towards the target get 1.6 times their weight, and repeating the note is held down. From step 4
// over chord 0 with target 6, the steps 0, 2, 4 and 7 weigh 0.20, 0.33, 0.45 and 0.40.
int SectionComposer::PickChordTone(int iCur, int iChord, int iTarget, int iLo, int iHi, bool bPreferRoot)
{
    std::vector<std::pair<int, double>> atCand;
    double fTotal = 0.0;
    for (int s = std::max(iLo, iCur - 4); s <= std::min(iHi, iCur + 4); ++s)
    {
        if (!IsChordStep(s, iChord))
            continue;
        double w = 1.0 / (1.0 + std::abs(s - iCur));
        if ((s - iCur) * (iTarget - iCur) > 0)
            w *= 1.6;
        if (s == iCur)
            w *= 0.45;
        if (bPreferRoot && Mod7(s - iChord) == 0)
            w *= 3.0;
        atCand.push_back({s, w});
        fTotal += w;
    }
    // The limits left no chord tone within reach; the answer is then in range but needn't belong
    // to the chord.
    if (atCand.empty())
        return std::max(iLo, std::min(iHi, iCur));
    double r = mtRng.Unit() * fTotal;
    for (auto& tC : atCand)
    {
        r -= tC.second;
        if (r <= 0.0)
            return tC.first;
    }
    // Rounding can leave r slightly above zero after the last subtraction, so the last candidate
    // takes the remainder.
    return atCand.back().first;
}

// Draws a move of at most two steps, whether or not it lands on a chord tone. From step 5 with
// target 8 after a leap of +4, the moves -2 to 2 weigh 0.12, 1.08, 0.06, 0.54 and 0.15, so
// stepping back is likeliest.
int SectionComposer::PickStep(int iCur, int iTarget, int iLastMove, int iLo, int iHi)
{
    const int aiMove[5] = {-2, -1, 0, 1, 2};
    double afW[5] = {0.12, 0.36, 0.06, 0.36, 0.10};
    double fTotal = 0.0;
    for (int i = 0; i < 5; ++i)
    {
        int s = iCur + aiMove[i];
        if (s < iLo || s > iHi)
            afW[i] = 0.0;
        if (aiMove[i] * (iTarget - iCur) > 0)
            afW[i] *= 1.5;
        // after a leap, step back the other way
        if (std::abs(iLastMove) >= 3 && aiMove[i] * iLastMove < 0 && std::abs(aiMove[i]) == 1)
            afW[i] *= 3.0;
        fTotal += afW[i];
    }
    // No move stays within the limits, which happens when iCur is well outside them.
    if (fTotal <= 0.0)
        return std::max(iLo, std::min(iHi, iCur));
    double r = mtRng.Unit() * fTotal;
    for (int i = 0; i < 5; ++i)
    {
        r -= afW[i];
        // The weight is tested as well, because a draw of exactly zero would otherwise choose a
        // forbidden first move.
        if (r <= 0.0 && afW[i] > 0.0)
            return iCur + aiMove[i];
    }
    return iCur;
}

// An eight-bar period: bars five and six answer bars one and two with the same
// figure, bar four rests on a half cadence, bar eight comes home.
std::vector<MelodyNote> SectionComposer::MakeMelody(const int* aiChords)
{
    // From three steps below the tonic to three above its octave. The closing tune in Compose uses
    // the same limits.
    const int iLo = -3, iHi = 10;
    // Pointers into the static rhythm tables, so they stay valid.
    std::vector<const Rhythm*> atBarRhythm(8);
    atBarRhythm[0] = &PickBar();
    atBarRhythm[1] = mtRng.Chance(0.55) ? atBarRhythm[0] : &PickBar();
    atBarRhythm[2] = &PickBar();
    atBarRhythm[3] = &Pick(HalfCadences());
    atBarRhythm[4] = atBarRhythm[0];
    atBarRhythm[5] = atBarRhythm[1];
    atBarRhythm[6] = &PickBar();
    atBarRhythm[7] = &Pick(FullCadences());

    std::vector<MelodyNote> atOut;
    // Starts on a tone of the first chord, found from a random step between 2 and 5.
    int iCur = PickChordTone(mtRng.Int(2, 5), aiChords[0], 4, iLo, iHi, false);
    int iLastMove = 0;
    const double fPeak = mtRng.Range(6.0, 9.0);
    size_t iFirstNoteOfBar0 = 0, iEndOfBar1 = 0;
    for (int b = 0; b < 8; ++b)
    {
        const int iChord = aiChords[b];
        if (b == 4)
        {
            // the answer: bars one and two again, moved to fit this bar's chord
            int iOrig = atOut[iFirstNoteOfBar0].miStep;
            int iShift = 0;
            if (!IsChordStep(iOrig, iChord))
            {
                // Looks for the nearest chord tone on both sides; equal distances go up. First
                // step 4 over chord 5 finds 5 above and 2 below, so the answer moves up by one.
                // All notes move alike, which keeps the shape, though only the first is sure to
                // fit the chord.
                int iUp = 1;
                while (!IsChordStep(iOrig + iUp, iChord) && iUp < 4)
                    ++iUp;
                int iDown = -1;
                while (!IsChordStep(iOrig + iDown, iChord) && iDown > -4)
                    --iDown;
                iShift = (std::abs(iDown) < iUp) ? iDown : iUp;
            }
            for (size_t i = iFirstNoteOfBar0; i < iEndOfBar1; ++i)
            {
                MelodyNote tN = atOut[i];
                tN.miRow += 4 * miRowsPerBar;
                tN.miStep += iShift;
                atOut.push_back(tN);
            }
            iCur = atOut.back().miStep;
            // Bars four and five, counted from 0, are now both written; the loop's increment goes
            // on to bar six.
            b = 5;
            continue;
        }
        const Rhythm& tRhythm = *atBarRhythm[b];
        for (size_t n = 0; n < tRhythm.size(); ++n)
        {
            const int iRow = tRhythm[n].first, iDur = tRhythm[n].second;
            double fPos = (b * miRowsPerBar + iRow) / double(8 * miRowsPerBar);
            // The target rises from step 2 to the peak in mid-phrase and falls again. With a peak
            // of 8 it is 2 at the start, 6 after two bars and 8 after four.
            int iTarget = int(std::lround(2.0 + (fPeak - 2.0) * std::sin(SG_PI * fPos)));
            // Strong, long and cadence notes take chord tones so that the harmony is heard, while
            // short weak notes between them move by step. The half cadence prefers the root of its
            // chord.
            int iStep;
            const bool bLast = (n + 1 == tRhythm.size());
            if (b == 7 && bLast)
            {
                // home: the tonic nearest to where the tune is
                iStep = 7 * int(std::lround(iCur / 7.0));
                if (iStep < iLo)
                    iStep += 7;
                if (iStep > iHi)
                    iStep -= 7;
            }
            else if (b == 7 || (b == 3 && bLast))
                iStep = PickChordTone(iCur, iChord, iTarget, iLo, iHi, b == 3);
            else if (IsStrongRow(iRow) || iDur >= miRowsPerBar / 2)
                iStep = PickChordTone(iCur, iChord, iTarget, iLo, iHi, false);
            else
                iStep = PickStep(iCur, iTarget, iLastMove, iLo, iHi);
            iLastMove = iStep - iCur;
            iCur = iStep;
            atOut.push_back({b * miRowsPerBar + iRow, iDur, iStep});
        }
        // Marks where the opening ends, so that the answer can copy those notes.
        if (b == 1)
            iEndOfBar1 = atOut.size();
    }
    return atOut;
}

// Places a theme from iBarStart in one octave for the whole tune, so its shape is never broken.
// iHarmony moves it by scale steps, so -2 is a third below within the key. aiChords must cover
// each bar in which a note starts.
void SectionComposer::PlaceMelody(int iBarStart, const std::vector<MelodyNote>& atMelody, const int* aiChords,
                                  int iInst, int iChannel, double fVel, int iHarmony, int iDelayRows)
{
    // Choose the octave that keeps the tune inside the instrument's range.
    Range tRange = InstrumentRange(iInst);
    int iMin = 999, iMax = -999;
    for (const MelodyNote& tN : atMelody)
    {
        // Measured with chord 0, so a raised leading tone may lie a semitone higher than iMax.
        int m = StepToMidi(tN.miStep + iHarmony, 0);
        iMin = std::min(iMin, m);
        iMax = std::max(iMax, m);
    }
    int iBestShift = 0, iBestFit = -999;
    for (int k = -2; k <= 2; ++k)
    {
        // Minus the semitones that stick out at both ends, so 0 is a perfect fit. A tune from 60
        // to 80 on a flute (72 to 93) scores -12 as it stands, 0 one octave up and -11 two up.
        // Equal scores go to the smaller shift.
        int iFit = -(std::max(0, tRange.miLo - (iMin + 12 * k)) + std::max(0, iMax + 12 * k - tRange.miHi));
        if (iFit > iBestFit || (iFit == iBestFit && std::abs(k) < std::abs(iBestShift)))
        {
            iBestFit = iFit;
            iBestShift = k;
        }
    }
    const int iRowBase = iBarStart * miRowsPerBar;
    for (size_t i = 0; i < atMelody.size(); ++i)
    {
        const MelodyNote& tN = atMelody[i];
        int iChord = aiChords[tN.miRow / miRowsPerBar];
        int m = StepToMidi(tN.miStep + iHarmony, iChord) + 12 * iBestShift;
        bool bPhraseEnd = (i + 1 == atMelody.size()) || (tN.miRow + tN.miDur) % (4 * miRowsPerBar) == 0;
        // A breath of two rows after each half of the phrase; the max keeps very short notes from
        // vanishing.
        int iDur = bPhraseEnd ? std::max(1, tN.miDur - 2) : tN.miDur;
        double fAccent = IsStrongRow(tN.miRow % miRowsPerBar) ? 1.0 : 0.88;
        // phrases swell towards their middle and relax at the close
        double fArch = 0.88 + 0.14 * std::sin(SG_PI * tN.miRow / double(8 * miRowsPerBar));
        // a sustained voice carrying the tune is held back less than in the background
        Add(iRowBase + tN.miRow + iDelayRows, iChannel, m, iInst,
            fVel * fAccent * fArch / std::sqrt(InstrumentWeight(iInst)), iDur);
    }
}

// Tries the three-note voicings within an octave between iLo and iHi and takes the one nearest to
// the last chord, so the voices move little. Going from 55, 60, 64 to 57, 60, 65 costs 2 + 0 + 1 =
// 3.
void SectionComposer::PlacePad(int iRow, int iChord, int iDur, double fVel)
{
    // Keep these at least 11 apart. Twelve neighbouring notes hold each pitch class, so a voicing
    // is always found; without one, aiBest would be empty when it is read below.
    const int iLo = 53, iHi = 72;
    std::vector<int> aiPcs = ChordPitchClasses(iChord);
    // Softer colours: on these chords the bass has the root and the voices take the seventh.
    const int d = Mod7(iChord);
    if (InMinor() ? (d == 2 || d == 3 || d == 5) : (d == 1 || d == 3 || d == 5))
        aiPcs[0] = StepToMidi(iChord + 6, iChord) % 12;
    std::vector<int> aiBest;
    int iBestCost = 1 << 30;
    for (int a = iLo; a <= iHi; ++a)
        for (int b = a + 1; b <= iHi; ++b)
            for (int c = b + 1; c <= std::min(iHi, a + 12); ++c)
            {
                int pa = a % 12, pb = b % 12, pc = c % 12;
                // Three voices for three different pitch classes, so none may be doubled or left
                // out.
                auto Has = [&](int p) { return p == pa || p == pb || p == pc; };
                if (!(Has(aiPcs[0]) && Has(aiPcs[1]) && Has(aiPcs[2])))
                    continue;
                int iCost = 0;
                // With no chord before it, the first one is set with its middle voice near 62 and
                // its notes close together.
                if (maiPadVoicing.empty())
                    iCost = std::abs(b - 62) * 2 + (c - a);
                else
                    iCost = std::abs(a - maiPadVoicing[0]) + std::abs(b - maiPadVoicing[1]) +
                            std::abs(c - maiPadVoicing[2]);
                if (iCost < iBestCost)
                {
                    iBestCost = iCost;
                    aiBest = {a, b, c};
                }
            }
    maiPadVoicing = aiBest;
    for (int v = 0; v < 3; ++v)
    {
        Add(iRow, CH_PAD + v, aiBest[v], mtStyle.miPad, fVel, iDur);
        // plucked chords are rolled from the bottom, a tick a string
        if (IsStruck(mtStyle.miPad) || mtStyle.miPad == SG_INST_PIZZICATO)
            matEvents.back().miDelayTicks = v;
    }
}

// Fills one bar with the style's figure. A duration of 0 lets each note ring until its own channel
// plays again, two notes later.
void SectionComposer::PlaceArp(int iRow, int iChord, double fVel)
{
    Range tRange = mtStyle.miArp == SG_INST_GLOCKENSPIEL ? Range{79, 100}
                   : mtStyle.miArp == SG_INST_MUSIC_BOX  ? Range{72, 96}
                   : mtStyle.miArp == SG_INST_CELESTA    ? Range{67, 91}
                                                         : Range{55, 84};
    int iRoot = StepToMidi(iChord, iChord);
    // The two loops bring the root into the lowest octave of the range, so the figure has room to
    // rise.
    while (iRoot < tRange.miLo)
        iRoot += 12;
    while (iRoot >= tRange.miLo + 12)
        iRoot -= 12;
    int aiTones[7];
    // Root, third and fifth climbing through the octaves. For a major chord the seven tones lie 0,
    // 4, 7, 12, 16, 19 and 24 semitones above iRoot.
    for (int i = 0; i < 7; ++i)
        aiTones[i] =
            StepToMidi(iChord + 2 * (i % 3) + 7 * (i / 3), iChord) - StepToMidi(iChord, iChord) + iRoot;

    std::vector<int> aiOrder;
    int iStepRows = 2;
    const bool b44 = mtStyle.meMeter == METER_4_4;
    ArpMode eMode = mtStyle.meArp;
    // The second theme swaps its figure: eighths become broken, and any other figure becomes
    // eighths.
    if (mbOtherFigure)
        eMode = eMode == ARP_EIGHTHS ? ARP_BROKEN : ARP_EIGHTHS;
    // The numbers index aiTones, so they must stay between 0 and 6. Each list times iStepRows
    // fills the bar, as 8 * 2 = 16 rows or 6 * 2 = 12.
    switch (eMode)
    {
    case ARP_EIGHTHS:
        aiOrder = b44 ? std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1} : std::vector<int>{0, 1, 2, 3, 2, 1};
        break;
    case ARP_SIXTEENTHS:
        iStepRows = 1;
        aiOrder = b44 ? std::vector<int>{2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}
                      : std::vector<int>{2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3};
        break;
    case ARP_BROKEN:
        aiOrder = b44 ? std::vector<int>{0, 2, 3, 4, 3, 2, 3, 2} : std::vector<int>{0, 2, 3, 4, 3, 2};
        break;
    case ARP_ALBERTI:
        aiOrder = b44 ? std::vector<int>{0, 2, 1, 2, 0, 2, 1, 2} : std::vector<int>{0, 2, 1, 2, 1, 2};
        break;
    }
    for (size_t i = 0; i < aiOrder.size(); ++i)
    {
        int r = int(i) * iStepRows;
        if (r >= miRowsPerBar)
            break;
        int m = aiTones[aiOrder[i]];
        // Tones above the range are folded down an octave instead of being dropped, which keeps
        // the rhythm whole.
        if (m > tRange.miHi)
            m -= 12;
        double fAccent = IsStrongRow(r) ? 1.0 : 0.8;
        Add(iRow + r, CH_ARP + int(i % 2), m, mtStyle.miArp, fVel * fAccent, 0);
    }
}

// Puts the root between 36 and 47. A 3/4 bar or a held bar gets one note; other bars get a second
// one at the half, usually the fifth.
void SectionComposer::PlaceBass(int iRow, int iChord, bool bHold)
{
    int iRoot = StepToMidi(iChord, iChord);
    while (iRoot > 47)
        iRoot -= 12;
    while (iRoot < 36)
        iRoot += 12;
    int iFifth = StepToMidi(iChord + 4, iChord) - StepToMidi(iChord, iChord) + iRoot;
    // The fifth stays near the root: over 47 it would be 54 and drops to 42, while over 45 it
    // stays at 52.
    if (iFifth > 52)
        iFifth -= 12;
    // The upright bass is left to ring until the next note; another bass gets a key off one row
    // before its time is up.
    const bool bPlucked = mtStyle.miBass == SG_INST_UPRIGHT_BASS;
    const double fVel = 0.52;
    if (bHold || mtStyle.meMeter == METER_3_4)
    {
        Add(iRow, CH_BASS, iRoot, mtStyle.miBass, fVel, bPlucked ? 0 : miRowsPerBar - 1);
        return;
    }
    const int iHalf = miRowsPerBar / 2;
    Add(iRow, CH_BASS, iRoot, mtStyle.miBass, fVel, bPlucked ? 0 : iHalf - 1);
    Add(iRow + iHalf, CH_BASS, mtRng.Chance(0.7) ? iFifth : iRoot, mtStyle.miBass, fVel * 0.85,
        bPlucked ? 0 : iHalf - 1);
}

// Everything but the tune for one bar. Density 0..3 adds layers.
void SectionComposer::PlaceBar(int iBar, int iChord, int iDensity, bool bPhraseStart, bool bLastBar)
{
    // Density 0 has pad and bass, 1 adds the arpeggio, 2 the slow second voice and the triangle, 3
    // the shaker and more timpani. The style can still switch some of these off. bLastBar thins
    // the bar for the held final chord.
    const int iRow = iBar * miRowsPerBar;
    // The waltz rows 4 and 8 are the second and third beat of a 12-row bar, and the block chords
    // on 0 and 8 expect 16 rows. A style must pair its accompaniment with a metre that fits.
    switch (mtStyle.meAccompaniment)
    {
    case ACC_SUSTAIN:
        PlacePad(iRow, iChord, miRowsPerBar - 1, 0.42);
        break;
    case ACC_WALTZ:
        if (bLastBar)
            PlacePad(iRow + 4, iChord, 6, 0.36);
        else
        {
            PlacePad(iRow + 4, iChord, 3, 0.36);
            PlacePad(iRow + 8, iChord, 3, 0.32);
        }
        break;
    case ACC_BLOCK:
        PlacePad(iRow, iChord, 6, 0.32);
        if (!bLastBar)
            PlacePad(iRow + 8, iChord, 5, 0.27);
        break;
    }
    PlaceBass(iRow, iChord, bLastBar);
    if (iDensity >= 1 && !bLastBar)
        PlaceArp(iRow, iChord, iDensity >= 2 ? 0.31 : 0.26);
    if (iDensity >= 2 && mtStyle.miCounter >= 0)
    {
        // a slow second voice: the nearest chord tone that moves
        std::vector<int> aiPcs = ChordPitchClasses(iChord);
        const int iNotes = (mtStyle.meMeter == METER_3_4 || bLastBar) ? 1 : 2;
        const int iLen = miRowsPerBar / iNotes;
        for (int n = 0; n < iNotes; ++n)
        {
            int iBest = miCounterMidi, iBestCost = 1 << 30;
            for (int m = 55; m <= 72; ++m)
            {
                int p = m % 12;
                // The root is allowed only for the second note of a bar, since the bass already
                // has it at the start.
                if (p != aiPcs[1] && p != aiPcs[2] && !(p == aiPcs[0] && n == 1))
                    continue;
                // Four per semitone, six for staying put, and up to three at random. A semitone
                // move costs 4 to 7 and staying 6 to 9, so the voice likes to move; a whole tone
                // starts at 8 and wins less often.
                int iCost = std::abs(m - miCounterMidi) * 4 + (m == miCounterMidi ? 6 : 0) + mtRng.Int(0, 3);
                if (iCost < iBestCost)
                {
                    iBestCost = iCost;
                    iBest = m;
                }
            }
            miCounterMidi = iBest;
            Add(iRow + n * iLen, CH_COUNTER, iBest, mtStyle.miCounter, 0.40, iLen - 1);
        }
    }
    if (iDensity >= 3 && mtStyle.mbShaker)
    {
        // Plays off the beat: rows 2, 6, 10 and 14 in 4/4, and 2, 4, 8 and 10 in 6/8, where row 6
        // is the second beat and is skipped.
        for (int r = 2; r < miRowsPerBar; r += (mtStyle.meMeter == METER_6_8 ? 2 : 4))
        {
            if (mtStyle.meMeter == METER_6_8 && r == 6)
                continue;
            Add(iRow + r, CH_SHAKER, 60, SG_INST_SHAKER, (r % 4 == 2) ? 0.30 : 0.22, 0);
        }
    }
    // iBar counts from the start of the section, so even bars are the same ones whatever the
    // phrase.
    if (mtStyle.mbTimpani && (bPhraseStart || (iDensity >= 3 && iBar % 2 == 0)))
    {
        int iRoot = StepToMidi(iChord, iChord);
        while (iRoot > 50)
            iRoot -= 12;
        while (iRoot < 38)
            iRoot += 12;
        Add(iRow, CH_TIMPANI, iRoot, SG_INST_TIMPANI, bPhraseStart ? 0.45 : 0.32, 0);
    }
    if (mtStyle.mbTriangle && bPhraseStart && iDensity >= 2)
        Add(iRow, CH_TRIANGLE, 88, SG_INST_TRIANGLE, 0.22, 0);
}

// Builds the section in playing order, with iBar running through introduction, phrases, interlude
// and ending. The returned list isn't sorted by row, because a phrase's tune goes in before its
// accompaniment and the final releases come last.
std::vector<Event> SectionComposer::Compose()
{
    matEvents.clear();
    const int bpp = mtStyle.miBarsPerPattern;
    const int iTotalBars = Bars();
    const bool bMinor = mtStyle.mbMinor;
    const int* aiProgA = bMinor ? gaaiMinorA[mtStyle.miProgA % 4] : gaaiMajorA[mtStyle.miProgA % 4];
    const int* aiProgB = bMinor ? gaaiMinorB[mtStyle.miProgB % 3] : gaaiMajorB[mtStyle.miProgB % 3];
    // the third theme is always heard in a major key (see below)
    const int* aiProgC = gaaiMajorC[mtStyle.miProgC % 2];

    // Themes first, so each returns note for note.
    const std::vector<MelodyNote> atThemeA = MakeMelody(aiProgA);
    const std::vector<MelodyNote> atThemeB = MakeMelody(aiProgB);
    const std::vector<MelodyNote> atThemeC = MakeMelody(aiProgC);

    // Form: introduction, eight-bar phrases, perhaps an interlude, an ending of one pattern.
    int iBody = iTotalBars - 2 * bpp;
    int iPhrases = iBody / 8;
    int iLeft = iBody - 8 * iPhrases;
    int iInterlude = iLeft >= 4 ? 4 : 0;
    int iIntro = bpp + (iLeft - iInterlude);
    // A A B A, then C C B A, over and over: themes return, the piece ends on the first
    const char* pcTemplate = "AABACCBA";
    std::string cForm;
    for (int p = 0; p < iPhrases; ++p)
        cForm += pcTemplate[p % 8];
    // The form may be cut off mid-template: seven phrases read AABACCB and become AABACCA.
    if (!cForm.empty())
        cForm.back() = 'A';

    static const int aiIntroProg[4] = {0, 3, 0, 4};
    static const int aiInterMajor[4] = {5, 3, 0, 4};
    static const int aiInterMinor[4] = {5, 6, 0, 4};

    int iBar = 0;
    // The arpeggio joins for the last two bars and leads into the first phrase.
    for (int b = 0; b < iIntro; ++b, ++iBar)
        PlaceBar(iBar, aiIntroProg[b % 4], b >= iIntro - 2 ? 1 : 0, b == 0, false);

    // Counts how often each theme has been heard, which decides who plays it and whether it gets a
    // harmony.
    int aiSeen[3] = {0, 0, 0};
    for (size_t p = 0; p < cForm.size(); ++p)
    {
        // Falls before the phrase at the halfway index: with seven phrases, before the fourth.
        if (iInterlude && p == cForm.size() / 2)
        {
            for (int b = 0; b < iInterlude; ++b, ++iBar)
                PlaceBar(iBar, (bMinor ? aiInterMinor : aiInterMajor)[b], 1, b == 0, false);
        }
        const char c = cForm[p];
        const int iTheme = c - 'A';
        const int iOcc = aiSeen[iTheme]++;
        const int* aiProg = iTheme == 0 ? aiProgA : iTheme == 1 ? aiProgB : aiProgC;
        const std::vector<MelodyNote>& atTheme = iTheme == 0 ? atThemeA : iTheme == 1 ? atThemeB : atThemeC;
        const bool bLastPhrase = (p + 1 == cForm.size());
        // the texture grows, thins out for a breath now and then, and is lighter for the close
        static const int aiDensity[8] = {1, 2, 3, 2, 2, 3, 3, 2};
        int iDensity = bLastPhrase ? 2 : aiDensity[p % 8];
        if (iTheme == 1 && iOcc == 0)
            iDensity = std::min(iDensity, 2);

        // the third theme visits a neighbouring key: the subdominant, or the relative major
        if (iTheme == 2)
        {
            // A minor piece goes up three semitones and reads the major scale, so A minor at 69
            // becomes C major at 72. A major piece goes up five and keeps its scale.
            miKeyShift = bMinor ? 3 : 5;
            mbMajorKey = bMinor;
        }

        // who sings: the two leads take turns; later returns add a harmony a third below
        int iLead = (iOcc % 2 == 0) != (iTheme == 1) ? mtStyle.miLead1 : mtStyle.miLead2;
        int iOther = iLead == mtStyle.miLead1 ? mtStyle.miLead2 : mtStyle.miLead1;
        PlaceMelody(iBar, atTheme, aiProg, iLead, CH_LEAD, 0.90, 0);
        // Harmony and echo share CH_LEAD2, so a phrase gets one of them at most. The echo follows
        // three rows behind the tune.
        if (iOcc >= 2 || (iTheme == 0 && iOcc == 1 && iDensity >= 3))
            PlaceMelody(iBar, atTheme, aiProg, iOther, CH_LEAD2, 0.42, -2);
        else if (IsStruck(iLead))
            PlaceMelody(iBar, atTheme, aiProg, iLead, CH_LEAD2, 0.26, 0, 3); // a soft echo, for space

        mbOtherFigure = (iTheme == 1);
        for (int b = 0; b < 8; ++b, ++iBar)
            PlaceBar(iBar, aiProg[b], iDensity, b == 0, false);
        mbOtherFigure = false;
        miKeyShift = 0;
        mbMajorKey = false;
    }

    // Ending: a last cadence, the home chord held, then silence for the tails.
    const int iEndStart = iBar;
    // What is left equals one pattern. Four bars take 3, 4, 0 and leave a bar of silence after the
    // held chord; a shorter ending takes 4, 0 and holds in its last bar.
    const int iEndBars = iTotalBars - iEndStart;
    std::vector<int> aiEndChords;
    if (iEndBars >= 4)
        aiEndChords = {3, 4, 0};
    else
        aiEndChords = {4, 0};
    const int iHoldBar = iEndStart + int(aiEndChords.size()) - 1;
    // The held bar has density 2 for its slow second voice; being the last bar, it gets no
    // arpeggio.
    for (size_t b = 0; b < aiEndChords.size(); ++b, ++iBar)
        PlaceBar(iBar, aiEndChords[b], b + 1 == aiEndChords.size() ? 2 : 1, b == 0,
                 b + 1 == aiEndChords.size());
    {
        std::vector<MelodyNote> atEnd;
        int aiChords[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        // The closing tune starts on step 4 and is drawn towards step 2, then ends on the nearest
        // tonic, held for a bar.
        int iCur = 4;
        for (size_t b = 0; b < aiEndChords.size(); ++b)
            aiChords[b] = aiEndChords[b];
        for (size_t b = 0; b + 1 < aiEndChords.size(); ++b)
        {
            const Rhythm& tR = Pick(HalfCadences());
            for (const auto& tNote : tR)
            {
                iCur = PickChordTone(iCur, aiEndChords[b], 2, -3, 10, false);
                atEnd.push_back({int(b) * miRowsPerBar + tNote.first, tNote.second, iCur});
            }
        }
        int iHome = 7 * int(std::lround(iCur / 7.0));
        atEnd.push_back({(iHoldBar - iEndStart) * miRowsPerBar, miRowsPerBar, iHome});
        PlaceMelody(iEndStart, atEnd, aiChords, mtStyle.miLead1, CH_LEAD, 0.85, 0);
    }
    // Every channel lets go a while before the pattern ends.
    const int iPatternEnd = iTotalBars * miRowsPerBar;
    // In a two-bar ending in 4/4 the release comes 16 * 5 / 8 = 10 rows into the held bar, leaving
    // six rows for the tails.
    const int iRelease = iHoldBar * miRowsPerBar + (iEndBars >= 4 ? miRowsPerBar : miRowsPerBar * 5 / 8);
    for (int c = 0; c < CH_SPEED; ++c)
        matEvents.push_back({std::min(iRelease, iPatternEnd - 1), c, -1, 0, 0.0, 0});
    return matEvents;
}

// Turns events into cells, key offs where notes end before the next one starts.
void WriteEvents(std::vector<SG_XmCell>& atCells, int iRows, const std::vector<Event>& atEvents, double fGain)
{
    std::vector<std::vector<const Event*>> atByChannel(CH_COUNT);
    for (const Event& tE : atEvents)
        atByChannel[tE.miChannel].push_back(&tE);
    for (auto& atList : atByChannel)
    {
        // Stable, so events on the same row and channel keep the order in which they were made and
        // the later one wins. The final releases, made last, depend on this.
        std::stable_sort(atList.begin(), atList.end(),
                         [](const Event* a, const Event* b) { return a->miRow < b->miRow; });
        for (size_t i = 0; i < atList.size(); ++i)
        {
            const Event& tE = *atList[i];
            // An echo or other late note may fall past the end; it is dropped.
            if (tE.miRow >= iRows)
                continue;
            SG_XmCell& tCell = atCells[tE.miRow * CH_COUNT + tE.miChannel];
            if (tE.miMidi < 0)
            {
                // Cleared first, so that no volume or effect of an earlier note stays beside the
                // key off.
                tCell = SG_XmCell();
                tCell.mucNote = SG_XM_KEY_OFF;
                continue;
            }
            // XM notes run from 1 to 96, and MIDI 60 becomes 49. Notes outside are clamped to the
            // nearest end.
            tCell.mucNote = uint8_t(std::max(1, std::min(96, tE.miMidi - 11)));
            // Instruments count from 1 in a cell, where 0 means none.
            tCell.mucInstrument = uint8_t(tE.miInst + 1);
            int iVol = int(std::lround(tE.mfVelocity * fGain * 64.0));
            // In the volume column 0x10 to 0x50 set volumes 0 to 64. A velocity of 0.5 at gain 1
            // gives 32, so 0x30; the lower limit of 1 keeps faint notes audible.
            tCell.mucVolume = uint8_t(0x10 + std::max(1, std::min(64, iVol)));
            if (tE.miDelayTicks > 0)
            {
                // Effect E with parameter Dx delays the note by x ticks, so a roll's third note
                // gets 0xD2.
                tCell.mucEffect = 0x0E;
                tCell.mucParam = uint8_t(0xD0 | tE.miDelayTicks);
            }
            if (tE.miDuration > 0)
            {
                int iOff = tE.miRow + tE.miDuration;
                // If the next event comes by then, it ends this note itself, and a key off would
                // only get in its way.
                bool bNextFirst = (i + 1 < atList.size()) && atList[i + 1]->miRow <= iOff;
                if (!bNextFirst && iOff < iRows)
                {
                    SG_XmCell& tOff = atCells[iOff * CH_COUNT + tE.miChannel];
                    if (tOff.mucNote == 0)
                        tOff.mucNote = SG_XM_KEY_OFF;
                }
            }
        }
    }
}

// The same effect sets the speed for values below 0x20 and the BPM from there up, so iBpm must lie
// between 32 and 255. A cell holds one effect, hence the two channels.
void SetTempo(SG_XmPattern& tPattern, int iSpeed, int iBpm)
{
    tPattern.At(0, CH_SPEED).mucEffect = 0x0F;
    tPattern.At(0, CH_SPEED).mucParam = uint8_t(iSpeed);
    tPattern.At(0, CH_TEMPO).mucEffect = 0x0F;
    tPattern.At(0, CH_TEMPO).mucParam = uint8_t(iBpm);
}

// Compares the cells by position, which relies on both patterns having the same number of
// channels.
bool SamePattern(const SG_XmPattern& a, const SG_XmPattern& b)
{
    if (a.miRows != b.miRows)
        return false;
    for (size_t i = 0; i < a.matCells.size(); ++i)
    {
        const SG_XmCell &x = a.matCells[i], &y = b.matCells[i];
        if (x.mucNote != y.mucNote || x.mucInstrument != y.mucInstrument || x.mucVolume != y.mucVolume ||
            x.mucEffect != y.mucEffect || x.mucParam != y.mucParam)
            return false;
    }
    return true;
}

// Returns the number of an equal pattern if there is one, so repeated music is stored once. A
// number stays valid because patterns are only appended.
int AddPattern(SG_XmModule& tModule, SG_XmPattern tPattern)
{
    for (size_t i = 0; i < tModule.matPatterns.size(); ++i)
        if (SamePattern(tModule.matPatterns[i], tPattern))
            return int(i);
    tModule.matPatterns.push_back(std::move(tPattern));
    return int(tModule.matPatterns.size()) - 1;
}
} // namespace

// Filled on the first call; later calls return the same list in table order.
const std::vector<SG_SectionInfo>& SG_Sections()
{
    static std::vector<SG_SectionInfo> atSections;
    if (atSections.empty())
        for (const Style& tS : gatStyles)
            atSections.push_back({tS.mpcName, tS.miFirstOrder, tS.miLastOrder});
    return atSections;
}

// Order 0 and the one after each section: 0, 19, 53 and so on up to 221.
std::vector<int> SG_SeparatorOrders()
{
    std::vector<int> aiOut = {0};
    for (const Style& tS : gatStyles)
        aiOut.push_back(tS.miLastOrder + 1);
    return aiOut;
}

// Builds the whole module. afGain holds one loudness factor per section in table order, and
// sections without an entry use 1.0.
SG_XmModule SG_ComposeModule(const std::vector<double>& afGain)
{
    SG_XmModule tModule;
    tModule.mcName = "Zelmie's Quillery";
    tModule.miChannels = CH_COUNT;
    tModule.miSpeed = 6;
    tModule.miBpm = 125;
    tModule.matInstruments = SG_MakeInstruments();

    // Room for the orders from 0 up to the separator after the last section: 220 + 2 = 222.
    const int iOrders = gatStyles[NUM_STYLES - 1].miLastOrder + 2;
    tModule.mauOrders.assign(iOrders, 0);

    // The separator: everything lets go, a moment of silence at a known tempo.
    SG_XmPattern tSeparator(8, CH_COUNT);
    for (int c = 0; c < CH_SPEED; ++c)
        tSeparator.At(0, c).mucNote = SG_XM_KEY_OFF;
    SetTempo(tSeparator, 6, 125);
    const int iSeparator = AddPattern(tModule, tSeparator);
    for (int iOrder : SG_SeparatorOrders())
        tModule.mauOrders[iOrder] = uint8_t(iSeparator);

    for (int s = 0; s < NUM_STYLES; ++s)
    {
        const Style& tStyle = gatStyles[s];
        // A new composer with its own seed for each section, so changing one style leaves the
        // notes of the others alone.
        SectionComposer tComposer(tStyle);
        std::vector<Event> atEvents = tComposer.Compose();
        const int iRows = tComposer.Bars() * tComposer.RowsPerBar();
        std::vector<SG_XmCell> atCells(iRows * CH_COUNT);
        WriteEvents(atCells, iRows, atEvents, s < int(afGain.size()) ? afGain[s] : 1.0);

        // Each pattern sets the tempo, so a jump straight into any order plays right.
        const int iPatternRows = tStyle.miBarsPerPattern * tComposer.RowsPerBar();
        for (int iOrder = tStyle.miFirstOrder; iOrder <= tStyle.miLastOrder; ++iOrder)
        {
            const int iFirstRow = (iOrder - tStyle.miFirstOrder) * iPatternRows;
            SG_XmPattern tPattern(iPatternRows, CH_COUNT);
            std::copy(atCells.begin() + iFirstRow * CH_COUNT,
                      atCells.begin() + (iFirstRow + iPatternRows) * CH_COUNT, tPattern.matCells.begin());
            // Must follow the copy, which overwrites the whole pattern, including the two tempo
            // channels.
            SetTempo(tPattern, tComposer.Speed(), tComposer.Bpm());
            // The order list holds pattern numbers as bytes. With 222 orders there can't be more
            // patterns than a byte can number.
            tModule.mauOrders[iOrder] = uint8_t(AddPattern(tModule, std::move(tPattern)));
        }
    }
    return tModule;
}
