/*
 * Converts role flags to window controls and back, tests whether a role still fits into the
 * printer, and searches a list of lines. The functions keep no state and work only on their
 * arguments.
 */
#include "jobs/RoleChoice.h"

RoleControls roleControls(const TVBMRolle &rolle)
{
    RoleControls c;
    c.black = rolle.black;
    c.cyan = rolle.cyan;
    c.yellow = rolle.yellow;
    c.magenta = rolle.magenta;
    // Tested before the loop, which would otherwise end at the drum and lose the toner.
    if (rolle.toner && rolle.drum) {
        c.item = 0;
        c.mitDrum = true;
        return c;
    }
    const bool kinds[] = {rolle.toner, rolle.tinte, rolle.drum, rolle.heizung, rolle.sonstige};
    // There is no break, so the last kind wins: ink with fuser gives item 3.
    for (int item = 0; item < 5; ++item)
        if (kinds[item])
            c.item = item;
    return c;
}

TVBMRolle roleChoice(int item, bool mitDrum, bool black, bool cyan, bool yellow, bool magenta)
{
    TVBMRolle r;
    r.black = black;
    r.cyan = cyan;
    r.yellow = yellow;
    r.magenta = magenta;
    r.toner = item == 0;
    r.tinte = item == 1;
    r.drum = item == 2 || (item == 0 && mitDrum);
    r.heizung = item == 3;
    r.sonstige = item == 4;
    if (r.cyan && r.yellow)
        r.magenta = true;
    if (r.magenta && r.cyan)
        r.yellow = true;
    if (r.yellow && r.magenta)
        r.cyan = true;
    // Must follow the completion above: black, cyan and yellow have become all four by now, while
    // black with cyan alone falls back to black.
    if (r.black && !(r.cyan && r.yellow && r.magenta))
        r.cyan = r.yellow = r.magenta = false;
    return r;
}

bool installationRefused(const TVBMRolle &r, const std::array<bool, slotCount> &ok, bool farbDrucker)
{
    return (r.black && ok[slotBlack]) || (r.cyan && ok[slotCyan]) || (r.yellow && ok[slotYellow])
        || (r.magenta && ok[slotMagenta]) || (r.heizung && ok[slotHeizung])
        || (r.sonstige && ok[slotSonst1] && ok[slotSonst2]) || (!farbDrucker && (r.cyan || r.yellow || r.magenta));
}

namespace {

QString asciiCapitals(QString text)
{
    // Only a to z change, so an umlaut matches only in the same case.
    for (QChar &c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

} // namespace

int searchLine(const QStringList &lines, int selected, const QString &text)
{
    const QString wanted = asciiCapitals(text);
    if (wanted.isEmpty())
        return -1;
    const int start = selected <= 0 ? 0 : selected + 1;
    for (int line = start; line < lines.size(); ++line)
        if (!lines.at(line).isEmpty() && asciiCapitals(lines.at(line)).contains(wanted))
            return line;
    return -1;
}
