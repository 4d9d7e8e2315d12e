/*
 * Generates a demo database: first an invented organisation, then a print history whose jobs pass
 * through TJobIntake. generateDemoDatabase checks the dates and has the database created;
 * fillDemoDatabase then sets the intake settings and the clock, commits the organisation in one
 * transaction and lets JobStream book one working day after another. The tables refer to each
 * other by text keys, which are turned into row ids or array positions while the organisation is
 * built. The random choices come from one seeded engine, so the order of the draws is part of the
 * result.
 */
#include "jobs/DemoDatabase.h"

#include "platform/Database.h"
#include "platform/DatabaseCreator.h"
#include "base/Errors.h"
#include "settings/INIUnit.h"
#include "jobs/JobIntake.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Randomness that reads the same everywhere: std::mt19937's sequence is fixed
// by the standard, the library's distributions are not, so the ranges are
// made here from plain integer and IEEE arithmetic.

class DemoRandom
{
public:
    // The helpers below share this engine and take one number from it per call. Adding, dropping
    // or moving a call therefore changes the choices that follow it, even with the same seed.
    explicit DemoRandom(quint32 seed) : m_engine(seed) {}

    // lo to hi, both included.
    int range(int lo, int hi) { return lo + int(m_engine() % quint32(hi - lo + 1)); }
    // In [0, 1).
    double unit() { return m_engine() / 4294967296.0; }
    // range(0, 99) has a hundred outcomes: with 5, the values 0 to 4 succeed. 0 never succeeds and
    // 100 always does, but both still use up a draw.
    bool chance(int percent) { return range(0, 99) < percent; }
    // A percentage with two decimals.
    double percent(double lo, double hi) { return range(int(lo * 100), int(hi * 100)) / 100.0; }
    // Mostly near lo, now and then up to hi.
    int skewed(int lo, int hi, int power)
    {
        // Raising a number below 1 to a power pulls it towards 0. For 1 to 30 with power 2, a draw
        // of 0.5 gives p = 0.25, and 1 + floor(30 * 0.25) is 8; with power 1 it would be 16. As u
        // stays below 1, the result cannot pass hi.
        const double u = unit();
        double p = 1;
        // Multiplied out step by step to stay within plain IEEE arithmetic; std::pow may differ in
        // the last digit from one library to another.
        for (int i = 0; i < power; ++i)
            p *= u;
        return lo + int(std::floor((hi - lo + 1) * p));
    }
    // Takes arrays and vectors alike. The container must not be empty, because range(0, -1) would
    // take a remainder by zero.
    template <typename C>
    const auto &pick(const C &items)
    {
        return items[range(0, int(std::size(items)) - 1)];
    }
    // An index into `cumulative` (running sums of weights).
    int weighted(const std::vector<int> &cumulative)
    {
        // With the sums 3, 12 and 26, r lies between 0 and 25: 0 to 2 give index 0, 3 to 11 index
        // 1 and 12 to 25 index 2. upper_bound looks for the first sum above r, so an entry of
        // weight 0 is never chosen. The last sum must be above 0.
        const int r = range(0, cumulative.back() - 1);
        return int(std::upper_bound(cumulative.begin(), cumulative.end(), r) - cumulative.begin());
    }

private:
    std::mt19937 m_engine;
};

// The literals of the tables hold umlauts and other letters outside ASCII, so they have to be
// decoded as UTF-8 and not as Latin-1.
QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// The position of the entry of a table whose key is `key`; the tables are
// written to refer only to keys they hold.
template <typename Spec, size_t N>
int indexOfKey(const Spec (&specs)[N], const char *key)
{
    const auto it = std::find_if(std::begin(specs), std::end(specs),
                                 [&](const Spec &s) { return qstrcmp(s.key, key) == 0; });
    // Checks only in builds with assertions. Elsewhere an unknown key would give N, one past the
    // last entry, so a new row in a table may name only keys that exist.
    Q_ASSERT(it != std::end(specs));
    return int(it - std::begin(specs));
}

template <typename Spec, size_t N>
const Spec &byKey(const Spec (&specs)[N], const char *key)
{
    return specs[indexOfKey(specs, key)];
}

// ---------------------------------------------------------------------------
// The organisation: a logistics company with its head office, a sales branch
// and a warehouse.

struct LocationSpec
{
    // The key itself is not stored as a column. Buildings name it as their parent, and it starts
    // the computer names: HH leads to HH-PC001.
    const char *key, *name, *contact, *street, *postcode, *place, *phone, *fax, *email;
};

// The order counts: a location's position plus 1 becomes the second number of its workstations' IP
// addresses, so Munich at index 1 gets 10.2.10.x. The printer ports further down are written to
// match.
const LocationSpec locationSpecs[] = {
    {"HH", "Head office Hamburg", "Katrin Vogel", "Speicherstadtweg 12", "20457", "Hamburg", "+49 40 3258-0",
     "+49 40 3258-199", "info@nordwind-logistik.de"},
    {"MUC", "Branch Munich", "Tobias Brandl", "Leopoldstrasse 88", "80802", "Munich", "+49 89 2155-0",
     "+49 89 2155-99", "muenchen@nordwind-logistik.de"},
    {"HB", "Warehouse Bremen", "Jens Hoffmann", "Am Speicher XI 4", "28217", "Bremen", "+49 421 69380-0",
     "+49 421 69380-50", "bremen@nordwind-logistik.de"},
};

// A building of a location, or a room of a building.
struct PartSpec
{
    // The parent is a key of locationSpecs for a building and a key of buildingSpecs for a room.
    // The same struct serves both because buildPlaces stores the buildings before it looks up the
    // parents of the rooms.
    const char *key, *parent, *name;
};

const PartSpec buildingSpecs[] = {
    {"HH-A", "HH", "Main building"},
    {"HH-B", "HH", "Annex"},
    {"MUC-A", "MUC", "Office building Leopoldstrasse"},
    {"HB-A", "HB", "Administration"},
    {"HB-H", "HB", "Hall 1"},
};

// Rooms also tell where a printer stands. hh-copy and muc-print have a printer but no user, and
// they still need a row here so that the printer's location can be found.
const PartSpec roomSpecs[] = {
    {"hh-reception", "HH-A", "A.0.01 Reception"},
    {"hh-sales", "HH-A", "A.1.12 Sales"},
    {"hh-marketing", "HH-A", "A.1.20 Marketing"},
    {"hh-copy", "HH-A", "A.1.05 Copy room"},
    {"hh-finance", "HH-A", "A.2.04 Finance"},
    {"hh-management", "HH-A", "A.3.10 Management"},
    {"hh-it", "HH-B", "B.0.03 IT"},
    {"hh-hr", "HH-B", "B.1.02 Human resources"},
    {"muc-sales", "MUC-A", "2.14 Sales South"},
    {"muc-service", "MUC-A", "2.02 Service desk"},
    {"muc-print", "MUC-A", "2.01 Print corner"},
    {"hb-management", "HB-A", "1.01 Branch management"},
    {"hb-office", "HB-A", "1.04 Logistics office"},
    {"hb-dispatch", "HB-H", "H1.02 Dispatch"},
    {"hb-goods", "HB-H", "H1.05 Goods receipt"},
};

struct CostCentreSpec
{
    // The key links users and printers to the stored row; name, contact and phone are what the row
    // receives.
    const char *key, *name, *contact, *phone;
};

const CostCentreSpec costCentreSpecs[] = {
    {"1000", "1000 Management", "Katrin Vogel", "+49 40 3258-100"},
    {"2100", "2100 Finance and controlling", "Anna Schneider", "+49 40 3258-210"},
    {"3100", "3100 Sales North", "Christian Meyer", "+49 40 3258-310"},
    {"3200", "3200 Sales South", "Tobias Brandl", "+49 89 2155-10"},
    {"4000", "4000 Marketing", "Sophie Lorenz", "+49 40 3258-400"},
    {"5100", "5100 Warehouse and dispatch", "Jens Hoffmann", "+49 421 69380-10"},
    {"6000", "6000 IT", "Ralf Neumann", "+49 40 3258-600"},
    {"7000", "7000 Human resources", "Claudia Richter", "+49 40 3258-700"},
};

// What a department prints besides the office documents everybody prints.
enum class Profile { Office, Management, Finance, Sales, Service, Marketing, IT, HR, Reception, Logistics };

struct GroupSpec
{
    // The profile is not stored with the group. buildUsers copies it to each workstation, where
    // pickDocument uses it to choose what is printed.
    const char *key, *name;
    Profile profile;
};

const GroupSpec groupSpecs[] = {
    {"mgmt", "Management", Profile::Management},
    {"fin", "Finance", Profile::Finance},
    {"sales", "Sales", Profile::Sales},
    {"service", "Customer service", Profile::Service},
    {"mkt", "Marketing", Profile::Marketing},
    {"it", "IT", Profile::IT},
    {"hr", "Human resources", Profile::HR},
    {"office", "Office services", Profile::Reception},
    {"log", "Logistics", Profile::Logistics},
};

// A user with the computer at the desk (room and cost centre) and the printer
// next to it; `activity` weighs how much the user prints.
struct UserSpec
{
    // The printer is a key of printerSpecs and only the usual choice: choosePrinter may send a job
    // elsewhere for its paper, its colour or by chance.
    const char *group, *login, *remark, *room, *costCentre, *printer;
    int activity;
};

// The activities add up to 397, so a user with 20 gets about 5 percent of the jobs that users
// send. The order of the rows numbers the computers within a location and feeds the MAC addresses,
// so a row inserted in the middle renames the computers after it at the same location.
const UserSpec userSpecs[] = {
    {"mgmt", "k.vogel", "Katrin Vogel, managing director", "hh-management", "1000", "hh-mgmt", 6},
    {"mgmt", "m.albers", "Michael Albers, managing director", "hh-management", "1000", "hh-mgmt", 5},
    {"mgmt", "s.petersen", "Sabine Petersen, executive assistant", "hh-management", "1000", "hh-mgmt", 14},
    {"fin", "a.schneider", "Anna Schneider, head of finance", "hh-finance", "2100", "hh-fin", 10},
    {"fin", "t.kruse", "Thomas Kruse, accountant", "hh-finance", "2100", "hh-fin", 16},
    {"fin", "l.yilmaz", "Leyla Yilmaz, accounts payable", "hh-finance", "2100", "hh-fin", 18},
    {"fin", "j.hansen", "Jan Hansen, controller", "hh-finance", "2100", "hh-fin", 12},
    {"fin", "p.nowak", "Piotr Nowak, accounts receivable", "hh-finance", "2100", "hh-fin", 15},
    {"sales", "c.meyer", "Christian Meyer, head of sales", "hh-sales", "3100", "hh-sales", 9},
    {"sales", "n.becker", "Nina Becker, key account manager", "hh-sales", "3100", "hh-sales", 12},
    {"sales", "f.wagner", "Felix Wagner, sales representative", "hh-sales", "3100", "hh-sales", 11},
    {"sales", "e.jansen", "Eva Jansen, sales assistant", "hh-sales", "3100", "hh-sales", 15},
    {"sales", "d.olsen", "Dennis Olsen, sales representative", "hh-sales", "3100", "hh-sales", 8},
    {"sales", "t.brandl", "Tobias Brandl, branch manager Munich", "muc-sales", "3200", "muc-colour", 8},
    {"sales", "m.huber", "Maria Huber, sales representative", "muc-sales", "3200", "muc-mobile", 7},
    {"sales", "s.gruber", "Stefan Gruber, sales representative", "muc-sales", "3200", "muc-colour", 9},
    {"sales", "l.maier", "Lisa Maier, sales assistant", "muc-sales", "3200", "muc-colour", 13},
    {"service", "a.koenig", "Andreas König, customer service", "muc-service", "3200", "muc-service", 11},
    {"service", "j.fischer", "Julia Fischer, customer service", "muc-service", "3200", "muc-service", 11},
    {"mkt", "s.lorenz", "Sophie Lorenz, head of marketing", "hh-marketing", "4000", "hh-copy", 8},
    {"mkt", "b.schulz", "Ben Schulz, graphic designer", "hh-marketing", "4000", "hh-copy", 10},
    {"mkt", "h.wolff", "Hannah Wolff, online marketing", "hh-marketing", "4000", "hh-copy", 7},
    {"it", "r.neumann", "Ralf Neumann, IT manager", "hh-it", "6000", "hh-it", 6},
    {"it", "k.schmidt", "Kevin Schmidt, system administrator", "hh-it", "6000", "hh-it", 7},
    {"it", "o.demir", "Onur Demir, IT support", "hh-it", "6000", "hh-it", 8},
    {"hr", "c.richter", "Claudia Richter, head of human resources", "hh-hr", "7000", "hh-hr", 8},
    {"hr", "m.zimmermann", "Marc Zimmermann, payroll", "hh-hr", "7000", "hh-hr", 12},
    {"hr", "i.lange", "Ines Lange, recruiting", "hh-hr", "7000", "hh-hr", 9},
    {"office", "u.frank", "Ute Frank, reception", "hh-reception", "1000", "hh-reception", 12},
    {"log", "j.hoffmann", "Jens Hoffmann, warehouse manager", "hb-management", "5100", "hb-mgmt", 9},
    {"log", "s.koch", "Sven Koch, dispatcher", "hb-dispatch", "5100", "hb-dispatch", 20},
    {"log", "a.wojcik", "Agnieszka Wójcik, dispatcher", "hb-dispatch", "5100", "hb-dispatch", 20},
    {"log", "t.baumann", "Timo Baumann, goods receipt", "hb-goods", "5100", "hb-dispatch", 14},
    {"log", "r.krueger", "Renate Krüger, logistics clerk", "hb-office", "5100", "hb-office", 13},
    {"log", "d.vogt", "Dirk Vogt, transport planner", "hb-office", "5100", "hb-office", 11},
    {"log", "m.kaya", "Murat Kaya, logistics clerk", "hb-office", "5100", "hb-office", 13},
};

// The first word of each printer name is its manufacturer, as the intake
// expects of the printers it finds itself.
const char *const manufacturerNames[] = {"HP", "Kyocera", "Canon", "Brother", "Epson",
                                         "Lexmark", "OKI", "Ricoh", "Microsoft"};

// The consumable roles that come with every database.
namespace role {
// Row ids of delivered data, so they cannot be renumbered here. Mind the order: yellow comes
// before magenta, for toner and ink alike, while several groups in the table below list magenta
// first.
inline constexpr int tonerK = 2, tonerC = 3, tonerY = 4, tonerM = 5, inkK = 8, inkC = 9, inkY = 10, inkM = 11,
                     inkCmy = 12, inkCmyk = 13, drum = 14, fuser = 15, other = 16;
}

struct ConsumableSpec
{
    // The part number is the key by which PrinterSpec::units finds a consumable. It must be
    // unique, as a second row with the same part would replace the first in m_catalogue. The maker
    // must be spelled as in manufacturerNames, since a name not found there would be stored as id
    // 0.
    const char *maker;
    int role;
    const char *name, *part;
    int capacity; // reference pages at the rated coverage
    double price;
    double coverage;
};

const ConsumableSpec consumableSpecs[] = {
    {"HP", role::tonerK, "HP 59A Black Toner", "CF259A", 3000, 119.90, 5},
    {"HP", role::tonerK, "HP 59X High Yield Black Toner", "CF259X", 10000, 229.90, 5},
    {"HP", role::fuser, "HP Fuser Kit 220V M404/M428", "RM2-5425", 100000, 239.00, 5},
    {"HP", role::tonerK, "HP 415A Black Toner", "W2030A", 2400, 109.90, 5},
    {"HP", role::tonerC, "HP 415A Cyan Toner", "W2031A", 2100, 139.90, 5},
    {"HP", role::tonerY, "HP 415A Yellow Toner", "W2032A", 2100, 139.90, 5},
    {"HP", role::tonerM, "HP 415A Magenta Toner", "W2033A", 2100, 139.90, 5},
    {"HP", role::inkK, "HP 62 Black Ink", "C2P04AE", 200, 19.99, 5},
    {"HP", role::inkCmy, "HP 62 Tri-colour Ink", "C2P06AE", 165, 22.99, 5},
    {"HP", role::inkK, "HP 712 80-ml Black Ink", "3ED71A", 4500, 79.90, 5},
    {"HP", role::inkC, "HP 712 29-ml Cyan Ink", "3ED67A", 1600, 39.90, 5},
    {"HP", role::inkM, "HP 712 29-ml Magenta Ink", "3ED68A", 1600, 39.90, 5},
    {"HP", role::inkY, "HP 712 29-ml Yellow Ink", "3ED69A", 1600, 39.90, 5},
    {"Kyocera", role::tonerK, "TK-3160 Toner Kit Black", "1T02T90NL1", 12500, 109.00, 5},
    {"Kyocera", role::other, "MK-3170 Maintenance Kit", "1702T68NL0", 300000, 329.00, 5},
    {"Kyocera", role::tonerK, "TK-5240K Toner Kit Black", "1T02R70NL0", 4000, 99.00, 5},
    {"Kyocera", role::tonerC, "TK-5240C Toner Kit Cyan", "1T02R7CNL0", 3000, 129.00, 5},
    {"Kyocera", role::tonerM, "TK-5240M Toner Kit Magenta", "1T02R7BNL0", 3000, 129.00, 5},
    {"Kyocera", role::tonerY, "TK-5240Y Toner Kit Yellow", "1T02R7ANL0", 3000, 129.00, 5},
    {"Canon", role::tonerK, "C-EXV 51 Toner Black", "0481C002", 69000, 159.00, 5},
    {"Canon", role::tonerC, "C-EXV 51 Toner Cyan", "0482C002", 60000, 249.00, 5},
    {"Canon", role::tonerM, "C-EXV 51 Toner Magenta", "0483C002", 60000, 249.00, 5},
    {"Canon", role::tonerY, "C-EXV 51 Toner Yellow", "0484C002", 60000, 249.00, 5},
    {"Canon", role::drum, "C-EXV 53 Drum Unit", "0475C002", 280000, 389.00, 5},
    {"Canon", role::fuser, "Fixing Assembly 230V", "FM1-Y987-000", 500000, 479.00, 5},
    {"Brother", role::tonerK, "TN-2420 Toner Black", "TN2420", 3000, 79.90, 5},
    {"Brother", role::drum, "DR-2400 Drum Unit", "DR2400", 12000, 99.90, 5},
    {"Brother", role::tonerK, "TN-247BK Toner Black", "TN247BK", 3000, 89.90, 5},
    {"Brother", role::tonerC, "TN-247C Toner Cyan", "TN247C", 2300, 109.90, 5},
    {"Brother", role::tonerM, "TN-247M Toner Magenta", "TN247M", 2300, 109.90, 5},
    {"Brother", role::tonerY, "TN-247Y Toner Yellow", "TN247Y", 2300, 109.90, 5},
    {"Brother", role::drum, "DR-243CL Drum Unit", "DR243CL", 18000, 149.90, 5},
    {"Epson", role::inkK, "T9451 XL Black Ink", "C13T945140", 5000, 119.00, 5},
    {"Epson", role::inkC, "T9452 XL Cyan Ink", "C13T945240", 5000, 99.00, 5},
    {"Epson", role::inkM, "T9453 XL Magenta Ink", "C13T945340", 5000, 99.00, 5},
    {"Epson", role::inkY, "T9454 XL Yellow Ink", "C13T945440", 5000, 99.00, 5},
    {"Epson", role::other, "T6716 Maintenance Box", "C13T671600", 50000, 24.90, 5},
    {"Epson", role::inkCmyk, "29XL Multipack 4 colours", "C13T29964012", 450, 64.90, 5},
    {"Lexmark", role::tonerK, "56F2H00 High Yield Toner", "56F2H00", 15000, 219.00, 5},
    {"Lexmark", role::drum, "56F0Z00 Imaging Unit", "56F0Z00", 60000, 64.90, 5},
    {"OKI", role::tonerK, "B432 Toner Black 12k", "45807111", 12000, 149.00, 5},
    {"OKI", role::drum, "B432 Image Drum", "44574302", 25000, 109.00, 5},
    {"Ricoh", role::tonerK, "SP 5300 Toner Black", "408162", 25000, 189.00, 5},
    {"Ricoh", role::other, "SP 5300 Maintenance Kit", "408106", 120000, 259.00, 5},
};

// Steers the generator and is not stored as such: it decides about colour, the paper a printer is
// chosen for, stapling and the time a page takes.
enum class Device { MonoLaser, ColourLaser, Inkjet, ColourA3, LargeFormat, Virtual };

// True for the virtual printer as well, so a colour document sent there gets colour coverage in
// printJob. colourPrinter below excludes it again from what the printer says about itself.
bool printsColour(Device d)
{
    return d != Device::MonoLaser;
}

struct PrinterSpec
{
    const char *key, *name, *maker, *room, *costCentre;
    Device device;
    bool duplex;
    bool ready; // set up for cost calculation
    // An empty server means that the printer is not shared, and the port then stands for the whole
    // connection. Use an empty string for that and not a null pointer, because the first character
    // is read.
    const char *server, *share, *port;
    const char *driver, *driverVersion, *resolution, *serial;
    // Each must be the part of a row in consumableSpecs; buildPrinters installs one consumable for
    // each entry. The list is empty for the virtual printer, which uses nothing up.
    std::vector<const char *> units; // part numbers

    // What the printer reports itself as; a virtual printer has no colour of its own.
    bool colourPrinter() const { return printsColour(device) && device != Device::Virtual; }
};

// printerAt takes the first match, so the order decides where jobs go: a colour job that leaves
// its black printer in Hamburg lands on hh-sales, the first colour device there, and in Bremen on
// hb-mgmt. A device moved up in the table draws such jobs to itself.
const PrinterSpec printerSpecs[] = {
    {"hh-fin", "HP LaserJet Pro M404dn", "HP", "hh-finance", "2100", Device::MonoLaser, true, true, "PRN-HH01",
     "FIN-M404", "IP_10.1.30.11", "HP Universal Printing PCL 6", "7.0.1.24923", "1200x1200 dpi", "PHBLK41207",
     {"CF259A", "RM2-5425"}},
    {"hh-mgmt", "Kyocera ECOSYS P3145dn", "Kyocera", "hh-management", "1000", Device::MonoLaser, true, true,
     "PRN-HH01", "MGMT-P3145", "IP_10.1.30.12", "Kyocera Classic Universaldriver PCL6", "8.1.1109",
     "1200x1200 dpi", "R4P0Z07315", {"1T02T90NL1", "1702T68NL0"}},
    {"hh-sales", "HP Color LaserJet Pro M454dw", "HP", "hh-sales", "3100", Device::ColourLaser, true, true,
     "PRN-HH01", "SALES-M454", "IP_10.1.30.13", "HP Universal Printing PCL 6", "7.0.1.24923", "600x600 dpi",
     "VNB3K28810", {"W2030A", "W2031A", "W2032A", "W2033A"}},
    {"hh-copy", "Canon imageRUNNER ADVANCE C5535i", "Canon", "hh-copy", "1000", Device::ColourA3, true, true,
     "PRN-HH01", "COPY-C5535", "IP_10.1.30.20", "Canon Generic Plus PCL6", "2.70", "1200x1200 dpi",
     "3TL04417", {"0481C002", "0482C002", "0483C002", "0484C002", "0475C002", "FM1-Y987-000"}},
    {"hh-reception", "Brother HL-L2350DW", "Brother", "hh-reception", "1000", Device::MonoLaser, true, true,
     "PRN-HH01", "RECEPTION-L2350", "IP_10.1.30.14", "Brother HL-L2350DW series", "1.0.5.0", "600x600 dpi",
     "E78213K9N", {"TN2420", "DR2400"}},
    {"hh-it", "Lexmark MS521dn", "Lexmark", "hh-it", "6000", Device::MonoLaser, true, true, "PRN-HH01",
     "IT-MS521", "IP_10.1.30.15", "Lexmark Universal v2 XL", "2.15.1.0", "1200x1200 dpi", "451502398H2C",
     {"56F2H00", "56F0Z00"}},
    {"hh-hr", "Epson WorkForce Pro WF-C5790", "Epson", "hh-hr", "7000", Device::Inkjet, true, true, "PRN-HH01",
     "HR-WFC5790", "IP_10.1.30.16", "EPSON WF-C5790 Series", "2.65.00", "4800x1200 dpi", "X3C6004172",
     {"C13T945140", "C13T945240", "C13T945340", "C13T945440", "C13T671600"}},
    {"hh-plotter", "HP DesignJet T650", "HP", "hh-marketing", "4000", Device::LargeFormat, false, true,
     "PRN-HH01", "MKT-T650", "IP_10.1.30.30", "HP DesignJet T650 HPGL2", "61.206.1.0", "2400x1200 dpi",
     "CN0A61F00K", {"3ED71A", "3ED67A", "3ED68A", "3ED69A"}},
    {"hh-pdf", "Microsoft Print to PDF", "Microsoft", "hh-it", "6000", Device::Virtual, false, true, "", "",
     "PORTPROMPT:", "Microsoft Print To PDF", "10.0.19041.1", "600x600 dpi", "", {}},
    {"muc-colour", "Kyocera ECOSYS M5526cdn", "Kyocera", "muc-print", "3200", Device::ColourLaser, true, true,
     "PRN-MUC01", "MUC-M5526", "IP_10.2.30.11", "Kyocera Classic Universaldriver PCL6", "8.1.1109",
     "1200x1200 dpi", "VCF9Y01178", {"1T02R70NL0", "1T02R7CNL0", "1T02R7BNL0", "1T02R7ANL0"}},
    {"muc-service", "Kyocera ECOSYS P3145dn", "Kyocera", "muc-service", "3200", Device::MonoLaser, true, true,
     "PRN-MUC01", "MUC-P3145", "IP_10.2.30.12", "Kyocera Classic Universaldriver PCL6", "8.1.1109",
     "1200x1200 dpi", "R4P0Z09942", {"1T02T90NL1", "1702T68NL0"}},
    {"muc-mobile", "HP OfficeJet 250 Mobile", "HP", "muc-sales", "3200", Device::Inkjet, false, true, "PRN-MUC01",
     "MUC-OJ250", "IP_10.2.30.13", "HP OfficeJet 250 Mobile series", "46.2.2634", "4800x1200 dpi",
     "TH79J3R0TM", {"C2P04AE", "C2P06AE"}},
    {"hb-dispatch", "OKI B432dn", "OKI", "hb-dispatch", "5100", Device::MonoLaser, true, true, "PRN-HB01",
     "DISPATCH-B432", "IP_10.3.30.11", "OKI B432(PCL6)", "1.2.0", "1200x1200 dpi", "AK61034377",
     {"45807111", "44574302"}},
    {"hb-office", "Ricoh SP 5300DN", "Ricoh", "hb-office", "5100", Device::MonoLaser, true, true, "PRN-HB01",
     "OFFICE-SP5300", "IP_10.3.30.12", "PCL6 Driver for Universal Print", "4.28.0.0", "1200x1200 dpi",
     "W918P700213", {"408162", "408106"}},
    // Installed lately and not yet set up for cost calculation.
    {"hb-mgmt", "Brother MFC-L3770CDW", "Brother", "hb-management", "5100", Device::ColourLaser, true, false,
     "PRN-HB01", "MGMT-L3770", "IP_10.3.30.13", "Brother MFC-L3770CDW series", "1.1.2.0", "600x600 dpi",
     "E73012F8N", {"TN247BK", "TN247C", "TN247M", "TN247Y", "DR243CL"}},
};

struct RoutingSpec
{
    // The user is a login of userSpecs and the printer a key of printerSpecs; buildRoutings turns
    // both into ids. The other values are stored as they stand here.
    const char *printer, *user;
    double limit;
    bool perPage;
    int minPages, maxPages;
};

const RoutingSpec routingSpecs[] = {
    {"hh-copy", "b.schulz", 0.40, true, 0, 500},
    {"hh-sales", "f.wagner", 25.00, false, 1, 100},
    {"muc-colour", "m.huber", 0.25, true, 0, 200},
};

// Workstations nobody set up: they turn up in the records of a few weeks only
// and the intake registers them (and a printer at the other end of a USB cable).
struct VisitorSpec
{
    // The texts for the local printer must be empty and not null when there is none, since detect
    // reads the first character.
    const char *computer, *login, *remark, *os, *mac, *ip;
    const char *localPrinter, *localDriver; // empty: none
    const char *printer;                    // the office printer used
    int firstDay, lastDay;                  // days after the start
};

// The days count from the start of the history, with both ends included. A history of six months,
// about 180 days, therefore sees only the visitor of days 100 to 130, and one of twelve months
// breaks off in the middle of the last visit.
const VisitorSpec visitorSpecs[] = {
    {"LAPTOP-K7Q2M9X", "ext.mbauer", "Martin Bauer, external auditor", "Windows 11 Pro", "A4-C3-F0-81-22-9B",
     "10.1.99.41", "Canon PIXMA TS5150", "Canon TS5100 series", "hh-fin", 240, 262},
    {"NB-CONSULT-04", "ext.lschmitt", "Laura Schmitt, SAP consultant", "Windows 10 Pro", "3C-58-C2-17-4E-D0",
     "10.3.99.17", "HP DeskJet 2720e", "HP DeskJet 2700 series", "hb-office", 100, 130},
    {"MUC-TRAINEE", "trainee.munich", "Trainee Munich", "Windows 11 Pro", "54-E1-AD-6B-09-F3", "10.2.99.12", "",
     "", "muc-colour", 330, 420},
};

// ---------------------------------------------------------------------------
// Documents, paper and coverage.

enum class Look { Text, Table, Graphics, Photo };

struct CoverageRange
{
    // Bounds in percent. The colour range serves cyan, yellow and magenta alike, each with its own
    // draw, so the three differ within a job.
    double blackLo, blackHi, colourLo, colourHi;
};

CoverageRange coverageOf(Look look)
{
    switch (look) {
    case Look::Text: return {2.0, 6.5, 0.2, 1.5};
    case Look::Table: return {3.0, 9.0, 0.5, 3.0};
    case Look::Graphics: return {2.0, 8.0, 2.0, 16.0};
    case Look::Photo: return {4.0, 12.0, 8.0, 35.0};
    }
    return {};
}

namespace paper {
// The ids from letter to a2 are those of the Windows DMPAPER constants. custom has no fixed size:
// a document with it brings its own width and height.
inline constexpr int letter = 1, a3 = 8, a4 = 9, a5 = 11, envelopeDL = 27, envelopeC5 = 28, a2 = 66, custom = 255;
}

struct PaperDims
{
    // Millimetres, in portrait. A landscape job keeps these values and sets querFormat instead.
    int id, width, height;
};

// printJob relies on finding a row for each paper other than custom, so a new paper id needs its
// size here before a document may use it.
const PaperDims paperDims[] = {
    {paper::letter, 216, 279}, {paper::a3, 297, 420}, {paper::a4, 210, 297},       {paper::a5, 148, 210},
    {paper::envelopeDL, 110, 220}, {paper::envelopeC5, 162, 229}, {paper::a2, 420, 594},
};

struct DocumentSpec
{
    Profile profile;
    const char *name; // {n} {date} {month} {year} {quarter} {week} {customer} {person} {campaign} {subject}
    const char *application;
    // skew is the power handed to DemoRandom::skewed: 1 spreads the page counts evenly, 3 keeps
    // most of them near the minimum. For 20 to 90 pages and a skew of 3, a draw of 0.5 gives 20 +
    // floor(71 * 0.125), which is 28 pages.
    int minPages, maxPages, skew;
    int colourPercent; // how often it has colour in it
    Look look;
    int paper;
    // Read only while the paper is custom. A width above 400 also makes the job a poster, which
    // looks for a plotter.
    int width, height; // of a custom size
    bool landscape;
    // Counts against the other documents of the same profile, not against the whole table.
    int weight;
};

// The weights of the Office rows add up to 58, so the mail with 30 makes up about half of them.
// Office and each profile named in groupSpecs need at least one row, because pickDocument expects
// a shelf for them.
const DocumentSpec documentSpecs[] = {
    {Profile::Office, "RE: {subject}", "Microsoft Outlook", 1, 4, 3, 25, Look::Text, paper::a4, 0, 0, false, 30},
    {Profile::Office, "Meeting notes {date}.docx", "Microsoft Word", 1, 5, 2, 5, Look::Text, paper::a4, 0, 0, false,
     10},
    {Profile::Office, "Travel expenses {month}.xlsx", "Microsoft Excel", 1, 2, 1, 0, Look::Table, paper::a4, 0, 0,
     false, 5},
    {Profile::Office, "Booking confirmation - Deutsche Bahn", "Microsoft Edge", 1, 3, 2, 40, Look::Text, paper::a4,
     0, 0, false, 6},
    {Profile::Office, "Holiday request {person}.pdf", "Adobe Acrobat Reader DC", 1, 1, 1, 0, Look::Text, paper::a4, 0,
     0, false, 3},
    {Profile::Office, "Intranet - Canteen menu week {week}", "Google Chrome", 1, 2, 1, 60, Look::Graphics, paper::a4,
     0, 0, false, 4},
    {Profile::Management, "Board meeting {date}.pptx", "Microsoft PowerPoint", 8, 40, 2, 90, Look::Graphics,
     paper::a4, 0, 0, true, 8},
    {Profile::Management, "Quarterly figures Q{quarter} {year}.xlsx", "Microsoft Excel", 3, 14, 2, 70, Look::Table,
     paper::a4, 0, 0, true, 8},
    {Profile::Management, "Letter to {customer}.docx", "Microsoft Word", 1, 3, 2, 10, Look::Text, paper::a4, 0, 0,
     false, 10},
    {Profile::Management, "Envelope {customer}", "Microsoft Word", 1, 1, 1, 0, Look::Text, paper::envelopeDL, 0, 0,
     true, 5},
    {Profile::Management, "Strategy {year}.pdf", "Adobe Acrobat Reader DC", 20, 90, 3, 80, Look::Graphics, paper::a4,
     0, 0, false, 2},
    {Profile::Finance, "Invoice {n}.pdf", "Adobe Acrobat Reader DC", 1, 3, 2, 5, Look::Text, paper::a4, 0, 0, false,
     30},
    {Profile::Finance, "Monthly report {month}.xlsx", "Microsoft Excel", 4, 30, 2, 30, Look::Table, paper::a4, 0, 0,
     true, 8},
    {Profile::Finance, "Payment run {date}", "SAP GUI for Windows", 2, 40, 3, 0, Look::Table, paper::a4, 0, 0, true,
     10},
    {Profile::Finance, "Cost centre report {month}.xlsx", "Microsoft Excel", 2, 12, 2, 20, Look::Table, paper::a3, 0,
     0, true, 4},
    {Profile::Finance, "Reminder {n}.docx", "Microsoft Word", 1, 2, 1, 0, Look::Text, paper::a4, 0, 0, false, 8},
    {Profile::Finance, "Envelope {customer}", "Microsoft Word", 1, 1, 1, 0, Look::Text, paper::envelopeC5, 0, 0, true,
     4},
    {Profile::Finance, "Annual financial statements {year}.pdf", "Adobe Acrobat Reader DC", 30, 120, 3, 20,
     Look::Table, paper::a4, 0, 0, false, 1},
    {Profile::Sales, "Offer {n} {customer}.docx", "Microsoft Word", 2, 9, 2, 60, Look::Graphics, paper::a4, 0, 0,
     false, 20},
    {Profile::Sales, "Customer presentation {customer}.pptx", "Microsoft PowerPoint", 6, 40, 2, 95, Look::Graphics,
     paper::a4, 0, 0, true, 8},
    {Profile::Sales, "Price list {year}.xlsx", "Microsoft Excel", 2, 12, 2, 40, Look::Table, paper::a4, 0, 0, true,
     6},
    {Profile::Sales, "Order confirmation {n}.pdf", "Adobe Acrobat Reader DC", 1, 2, 1, 20, Look::Text, paper::a4, 0,
     0, false, 15},
    {Profile::Sales, "US order {n}.pdf", "Adobe Acrobat Reader DC", 1, 3, 1, 10, Look::Text, paper::letter, 0, 0,
     false, 3},
    {Profile::Sales, "Framework contract {customer}.docx", "Microsoft Word", 8, 24, 2, 10, Look::Text, paper::a4, 0,
     0, false, 3},
    {Profile::Service, "Service ticket {n}", "Zammad - Google Chrome", 1, 2, 1, 5, Look::Text, paper::a4, 0, 0,
     false, 25},
    {Profile::Service, "Complaint {n} {customer}.docx", "Microsoft Word", 1, 4, 2, 5, Look::Text, paper::a4, 0, 0,
     false, 10},
    {Profile::Service, "Proof of delivery {n}.pdf", "Adobe Acrobat Reader DC", 1, 2, 1, 0, Look::Text, paper::a4, 0,
     0, false, 10},
    {Profile::Marketing, "Flyer {campaign}.indd", "Adobe InDesign", 1, 2, 1, 100, Look::Photo, paper::a5, 0, 0,
     false, 10},
    {Profile::Marketing, "Brochure {campaign}.pdf", "Adobe Acrobat Pro DC", 8, 24, 2, 100, Look::Photo, paper::a4, 0,
     0, false, 6},
    {Profile::Marketing, "Layout {campaign}.indd", "Adobe InDesign", 1, 4, 2, 100, Look::Photo, paper::a3, 0, 0, true,
     6},
    {Profile::Marketing, "Poster {campaign}.pdf", "Adobe Acrobat Pro DC", 1, 2, 1, 100, Look::Photo, paper::a2, 0, 0,
     false, 2},
    {Profile::Marketing, "Roll-up {campaign}.pdf", "Adobe Illustrator", 1, 1, 1, 100, Look::Photo, paper::custom,
     850, 2000, false, 1},
    {Profile::Marketing, "Newsletter {month}.docx", "Microsoft Word", 2, 6, 2, 90, Look::Graphics, paper::a4, 0, 0,
     false, 6},
    {Profile::IT, "Network plan {year}.vsdx", "Microsoft Visio", 1, 3, 2, 80, Look::Graphics, paper::a3, 0, 0, true,
     5},
    {Profile::IT, "Inventory list {year}.xlsx", "Microsoft Excel", 4, 20, 2, 0, Look::Table, paper::a4, 0, 0, true,
     6},
    {Profile::IT, "server-log-{date}.txt", "Notepad++", 3, 60, 3, 0, Look::Text, paper::a4, 0, 0, false, 6},
    {Profile::IT, "Password letter {person}.docx", "Microsoft Word", 1, 1, 1, 0, Look::Text, paper::a4, 0, 0, false,
     6},
    {Profile::IT, "Ticket {n} - Jira", "Mozilla Firefox", 1, 3, 2, 30, Look::Text, paper::a4, 0, 0, false, 8},
    {Profile::HR, "Employment contract {person}.docx", "Microsoft Word", 4, 8, 1, 0, Look::Text, paper::a4, 0, 0,
     false, 6},
    {Profile::HR, "Payslips {month}", "DATEV Lohn und Gehalt", 20, 60, 1, 0, Look::Table, paper::a4, 0, 0, false, 2},
    {Profile::HR, "Application {person}.pdf", "Adobe Acrobat Reader DC", 3, 12, 2, 40, Look::Text, paper::a4, 0, 0,
     false, 10},
    {Profile::HR, "Certificate of employment {person}.docx", "Microsoft Word", 1, 2, 1, 0, Look::Text, paper::a4, 0,
     0, false, 5},
    {Profile::Reception, "Visitor pass {person}", "Microsoft Word", 1, 1, 1, 0, Look::Text, paper::a5, 0, 0, false,
     15},
    {Profile::Reception, "Courier consignment note {n}", "UPS WorldShip", 1, 2, 1, 0, Look::Text, paper::a4, 0, 0,
     false, 8},
    {Profile::Reception, "Envelope {customer}", "Microsoft Word", 1, 1, 1, 0, Look::Text, paper::envelopeDL, 0, 0,
     true, 10},
    {Profile::Logistics, "Delivery note {n}", "SAP GUI for Windows", 1, 3, 2, 0, Look::Text, paper::a4, 0, 0, false,
     30},
    {Profile::Logistics, "Picking list {n}", "SAP GUI for Windows", 1, 12, 3, 0, Look::Table, paper::a4, 0, 0, false,
     25},
    {Profile::Logistics, "Shipping label {n}", "DHL Business Customer Portal", 1, 4, 2, 0, Look::Text, paper::custom,
     100, 150, false, 20},
    {Profile::Logistics, "Customs declaration {n}.pdf", "Adobe Acrobat Reader DC", 2, 5, 1, 0, Look::Text, paper::a4,
     0, 0, false, 5},
    {Profile::Logistics, "Route plan week {week}.xlsx", "Microsoft Excel", 1, 4, 2, 0, Look::Table, paper::a4, 0, 0,
     true, 6},
    {Profile::Logistics, "Inventory count {month}.xlsx", "Microsoft Excel", 10, 60, 2, 0, Look::Table, paper::a4, 0,
     0, false, 1},
};

const char *const customerNames[] = {"Hanseatic Shipping AG", "Alpen Frisch GmbH", "Baltic Trade Ltd",
                                     "Rheinmetallbau KG", "Nordsee Fisch GmbH", "Isar Elektronik GmbH",
                                     "Weser Papier AG", "Copenhagen Freight A/S", "Moselwein Export GmbH"};
const char *const personNames[] = {"Lena Hartmann", "Jonas Weber", "Mia Schäfer", "Lukas Braun", "Emma Keller",
                                   "Paul Schröder", "Clara Neumann", "Noah Wolf", "Sofia Rossi", "Ole Jensen"};
const char *const campaignNames[] = {"Spring campaign", "transport logistic fair", "Customer day",
                                     "Christmas mailing", "Green logistics"};
const char *const mailSubjects[] = {"Delivery dates week {week}", "Offer follow-up", "Invoice query",
                                    "Agenda for Monday", "Holiday schedule", "Travel booking", "Updated price list",
                                    "Damaged consignment {n}"};
// Indexed by month - 1. Spelled out here so that the document names stay English whatever the
// language of the system.
const char *const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// ---------------------------------------------------------------------------
// The calendar: working days, and how busy each one is.

QDate easterSunday(int year)
{
    // The well-known anonymous Gregorian algorithm, in integer divisions throughout. For 2024 it
    // gives a = 10, h = 4, l = 5 and m = 0.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // For 2024 the sum is 4 + 5 + 114 = 123; 123 / 31 is month 3 and 123 % 31 + 1 is day 31, so
    // Easter falls on 31 March.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

bool isHoliday(QDate d)
{
    // Month and day. 24 and 31 December are no public holidays in Germany but count as days off
    // here.
    static const int fixed[][2] = {{1, 1}, {5, 1}, {10, 3}, {12, 24}, {12, 25}, {12, 26}, {12, 31}};
    for (const auto &md : fixed)
        if (d.month() == md[0] && d.day() == md[1])
            return true;
    // Good Friday, Easter Monday, Ascension Day and Whit Monday, counted from Easter Sunday. With
    // Easter on 31 March 2024 they fall on 29 March, 1 April, 9 May and 20 May.
    const qint64 fromEaster = easterSunday(d.year()).daysTo(d);
    return fromEaster == -2 || fromEaster == 1 || fromEaster == 39 || fromEaster == 50;
}

// Percent of an ordinary day's printing; 0 for days off.
int dayWeight(QDate d)
{
    if (d.dayOfWeek() > 5 || isHoliday(d))
        return 0;
    // Monday is a little busier, Friday quieter. The reductions below multiply before they divide,
    // since 3 / 4 alone would be 0 in integers: a Monday in August gets 105 * 3 / 4 = 78.
    int weight = d.dayOfWeek() == 1 ? 105 : d.dayOfWeek() == 5 ? 80 : 100;
    if (d.month() == 8)
        weight = weight * 3 / 4; // summer holidays
    // In effect 27 to 30 December, because the 31st has already left as a holiday. A Friday among
    // them gets 80 * 2 / 5 = 32.
    if (d.month() == 12 && d.day() > 26)
        weight = weight * 2 / 5;
    return weight;
}

// Relative printing per hour from 7 to 18 o'clock.
const int hourWeights[] = {3, 9, 14, 14, 12, 6, 9, 12, 11, 8, 4, 2};

// The second counts from midnight and must stay below 86400: 23400 gives 6:30:00.
TDateTime atSecond(QDate day, int second)
{
    return encodeDateTime(day.year(), day.month(), day.day(), second / 3600, second / 60 % 60, second % 60);
}

// The consumables are priced this many days before the history starts.
constexpr int pricedDaysBeforeStart = 30;

QDate firstDayOf(const DemoOptions &options)
{
    return toQDateTime(options.start).date();
}

// The day after the history's last.
QDate endOf(const DemoOptions &options)
{
    // Not part of the history itself. addMonths falls back to the last day of a shorter month, so
    // one month from 31 January ends before 28 or 29 February.
    return firstDayOf(options).addMonths(options.months);
}

// ---------------------------------------------------------------------------
// The settings and flags the intake reads, set for the generation and put
// back afterwards.

class IntakeSettings
{
public:
    // The old values are saved in the initialisers, before the body changes any of them.
    // refPaperSize may be null, hence the optional, and its object is copied because the pointer
    // gets a new one below.
    explicit IntakeSettings(TQuery &q)
        : m_refPaper(refPaperSize ? std::optional<TPaperSize>(*refPaperSize) : std::nullopt),
          m_maxProz(iniMaxProzVBM), m_sendInfo(iniSendInfoUser), m_autoChanged(MSG_AUTOCHANGED)
    {
        // Must stay ahead of the assignments: when a constructor throws, the destructor does not
        // run, and a setting changed before that would never be put back.
        auto a4 = getPaperSize(q, paper::a4, 0, 0); // the one statement that may fail
        refPaperSize = std::move(a4);
        // The delivered settings; the history is told in English.
        iniMaxProzVBM = 30;
        iniSendInfoUser = false;
        MSG_AUTOCHANGED = QStringLiteral("Changed automatically");
    }
    // Runs when the generation throws as well, since the object is a local of fillDemoDatabase. A
    // pointer that was null before becomes null again.
    ~IntakeSettings()
    {
        refPaperSize = m_refPaper ? std::make_unique<TPaperSize>(*m_refPaper) : nullptr;
        iniMaxProzVBM = m_maxProz;
        iniSendInfoUser = m_sendInfo;
        MSG_AUTOCHANGED = m_autoChanged;
    }
    // A copy would put the settings back a second time, at the end of its own life.
    IntakeSettings(const IntakeSettings &) = delete;
    IntakeSettings &operator=(const IntakeSettings &) = delete;

private:
    std::optional<TPaperSize> m_refPaper;
    int m_maxProz;
    bool m_sendInfo;
    QString m_autoChanged;
};

// A bulk load needs no journal on disk and no waiting for the disk after each
// commit; the connection's own settings come back afterwards.
class BulkLoadPragmas
{
public:
    explicit BulkLoadPragmas(QSqlDatabase &db) : m_db(db)
    {
        // The loop reads the three values before the first of them is changed. A value that cannot
        // be read is saved as an empty string. Of the new values, a negative cache_size counts in
        // KiB, so -65536 stands for 64 MiB.
        for (const char *name : {"journal_mode", "synchronous", "cache_size"})
            m_saved.append({QString::fromLatin1(name), pragma(name)});
        set("journal_mode", QStringLiteral("MEMORY"));
        set("synchronous", QStringLiteral("OFF"));
        set("cache_size", QStringLiteral("-65536"));
    }
    ~BulkLoadPragmas()
    {
        for (const auto &[name, value] : std::as_const(m_saved))
            if (!value.isEmpty())
                set(name.toLatin1().constData(), value);
    }
    BulkLoadPragmas(const BulkLoadPragmas &) = delete;
    BulkLoadPragmas &operator=(const BulkLoadPragmas &) = delete;

private:
    QString pragma(const char *name)
    {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) && query.next())
            return query.value(0).toString();
        return {};
    }
    void set(const char *name, const QString &value)
    {
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(name), value));
    }

    // The connection is held by reference and must still be open when the destructor runs its
    // statements.
    QSqlDatabase &m_db;
    QList<QPair<QString, QString>> m_saved;
};

// ---------------------------------------------------------------------------
// Setting up the organisation through the program's own writers.

struct PrinterInfo
{
    // Points into printerSpecs, which lives as long as the program, so copies of this struct stay
    // valid.
    const PrinterSpec *spec = nullptr;
    int location = 0; // index into locationSpecs
    QString connectionReal() const
    {
        // Gives \\PRN-HH01\FIN-M404 for hh-fin and PORTPROMPT: for the virtual printer. The stored
        // printer and the job records both take the text from here, so they name the same
        // connection.
        return *spec->server ? QStringLiteral("\\\\%1\\%2").arg(text(spec->server), text(spec->share))
                             : text(spec->port);
    }
};

struct Workstation
{
    // These texts go into each record of the workstation. For a user's desk the computer row is
    // stored with the same values.
    QString computer, user, remark, os, mac, ip;
    // Valid for Organisation::printers too, which buildPrinters fills in the order of the table.
    int printer = 0; // index into printerSpecs
    int location = 0;
    Profile profile = Profile::Office;
    // Stays 0 for visitors, whose jobs are drawn separately in pickWorkstation.
    int activity = 0;
    const VisitorSpec *visit = nullptr; // none: set up with the organisation
    bool detected = false; // has told the intake about its printer
};

// Writes the master data and remembers the id of each stored row under its table key, so that
// later rows can refer to earlier ones. What the job history needs afterwards is left in printers
// and workstations. build must run before a JobStream is made from the object.
class Organisation
{
public:
    Organisation(TQuery &q, TDateTime setUp) : m_q(q), m_setUp(setUp) {}

    // The order follows the references: makers before consumables and printers, cost centres,
    // places and groups before users, consumables before printers, users and printers before
    // routings. A key looked up too early would silently give the id 0.
    void build()
    {
        for (const char *name : manufacturerNames)
            m_makers.insert(text(name), insert(saveHersteller, named<THersteller>(name)));
        for (const CostCentreSpec &c : costCentreSpecs) {
            TKostenstelle k;
            k.bezeichnung = c.name;
            k.ansprechpartner = c.contact;
            k.telefon = c.phone;
            m_costCentres.insert(text(c.key), insert(saveKostenstelle, k));
        }
        buildPlaces();
        for (const GroupSpec &g : groupSpecs)
            m_groups.insert(text(g.key), insert(saveUserGruppe, named<TUserGruppe>(g.name)));
        buildUsers();
        buildCatalogue();
        buildPrinters();
        buildRoutings();
        // The rows every database comes with start counting now as well.
        resetAlleKonten(m_q);
        auto noPrinter = getPrinter(m_q, 1);
        noPrinter->zaehlerStartDatum = nowDateTime();
        // false where insert passes true: the row exists already and is changed, not added.
        savePrinter(m_q, *noPrinter, false);
    }

    // Both orders are relied on. The printers stand as in printerSpecs, so one index serves both;
    // the workstations hold the users first and the visitors behind them.
    std::vector<PrinterInfo> printers;
    std::vector<Workstation> workstations;

private:
    template <typename R>
    static R named(const char *name)
    {
        R r;
        r.bezeichnung = name;
        return r;
    }

    // The record is a copy, so callers can hand over a temporary. save receives it by reference
    // and has to leave the new id in it, which is read right after.
    template <typename R>
    int insert(void (*save)(TQuery &, R &, bool), R record)
    {
        save(m_q, record, true);
        return record.id;
    }

    void buildPlaces()
    {
        for (const LocationSpec &l : locationSpecs) {
            TStandort s;
            s.bezeichnung = l.name;
            s.ansprechpartner = l.contact;
            s.strasse = l.street;
            s.plz = l.postcode;
            s.ort = l.place;
            s.telefon = l.phone;
            s.fax = l.fax;
            s.email = l.email;
            m_locations.insert(text(l.key), insert(saveStandort, s));
        }
        for (const PartSpec &b : buildingSpecs) {
            TGebaeude g = named<TGebaeude>(b.name);
            g.standortId = m_locations.value(text(b.parent));
            m_buildings.insert(text(b.key), insert(saveGebaeude, g));
        }
        for (const PartSpec &r : roomSpecs) {
            TRaum raum = named<TRaum>(r.name);
            raum.gebaeudeId = m_buildings.value(text(r.parent));
            m_rooms.insert(text(r.key), insert(saveRaum, raum));
        }
    }

    // Follows a room to its building and on to the location: muc-print has the parent MUC-A, which
    // has the parent MUC, index 1 of locationSpecs.
    static int locationIndexOfRoom(const char *roomKey)
    {
        return indexOfKey(locationSpecs, byKey(buildingSpecs, byKey(roomSpecs, roomKey).parent).parent);
    }

    void buildUsers()
    {
        static const char *const macVendors[] = {"F8-BC-12", "54-E1-AD", "3C-52-82"};
        QHash<int, int> perLocation;
        for (const UserSpec &u : userSpecs) {
            TUser user;
            user.userName = u.login;
            user.bemerkung = u.remark;
            user.userGruppeId = m_groups.value(text(u.group));
            insert(saveUser, user);

            Workstation w;
            w.location = locationIndexOfRoom(u.room);
            const int n = ++perLocation[w.location];
            // The position among all workstations, taken before this one is appended. It picks the
            // operating system and the MAC address, which do not depend on the location.
            const int index = int(workstations.size());
            w.computer = QStringLiteral("%1-PC%2").arg(text(locationSpecs[w.location].key)).arg(n, 3, 10, QLatin1Char('0'));
            w.user = text(u.login);
            w.remark = text(u.remark);
            w.os = index % 3 == 0 ? QStringLiteral("Windows 10 Pro") : QStringLiteral("Windows 11 Pro");
            // Index 0 gives F8-BC-12-0B-05-1D. The factor 37 is odd, so the fourth octet does not
            // repeat within the first 256 workstations and the addresses stay distinct. arg writes
            // lower-case hex digits, hence the toUpper at the end.
            w.mac = QStringLiteral("%1-%2-%3-%4")
                        .arg(text(macVendors[index % 3]))
                        .arg((index * 37 + 11) % 256, 2, 16, QLatin1Char('0'))
                        .arg((index * 91 + 5) % 256, 2, 16, QLatin1Char('0'))
                        .arg((index * 53 + 29) % 256, 2, 16, QLatin1Char('0'))
                        .toUpper();
            w.ip = QStringLiteral("10.%1.10.%2").arg(w.location + 1).arg(20 + n);
            w.printer = indexOfKey(printerSpecs, u.printer);
            w.profile = byKey(groupSpecs, u.group).profile;
            w.activity = u.activity;

            // Filled from w rather than from the table, so that the stored computer and the
            // records sent from it later agree in address, name and system.
            TComputer c;
            c.raumId = m_rooms.value(text(u.room));
            c.kostenstelleId = m_costCentres.value(text(u.costCentre));
            c.macAdresse = w.mac;
            c.dnsName = w.computer;
            c.betriebssystem = w.os;
            c.ipAdresse = w.ip;
            c.arbeitsgruppe = QStringLiteral("NORDWIND");
            c.domaene = QStringLiteral("nordwind.local");
            insert(saveComputer, c);
            workstations.push_back(w);
        }
        // Visitors get no rows here. They must come after the last user: JobStream numbers its
        // weights by position and leaves the visitors out, so one in between would shift the users
        // behind it.
        for (const VisitorSpec &v : visitorSpecs) {
            Workstation w;
            w.computer = text(v.computer);
            w.user = text(v.login);
            w.remark = text(v.remark);
            w.os = text(v.os);
            w.mac = text(v.mac);
            w.ip = text(v.ip);
            w.printer = indexOfKey(printerSpecs, v.printer);
            // A visitor has no room of their own, so the office printer they use decides where
            // they are.
            w.location = locationIndexOfRoom(printerSpecs[w.printer].room);
            w.profile = Profile::Office;
            w.visit = &v;
            workstations.push_back(w);
        }
    }

    void buildCatalogue()
    {
        // A TDateTime counts days, with the time of day as the fraction. floor cuts the time off:
        // a set-up on 31 March at 6:30 leads to prices from 1 March at 0:00.
        const TDateTime priced = std::floor(m_setUp) - pricedDaysBeforeStart;
        for (const ConsumableSpec &c : consumableSpecs) {
            TVBM v;
            v.rolleId = c.role;
            v.herstellerId = m_makers.value(text(c.maker));
            v.seitenKapazitaet = c.capacity;
            v.bezeichnung = c.name;
            v.herstellerNr = c.part;
            v.preisDatum = priced;
            v.preis = c.price;
            v.swGrad = c.coverage;
            m_catalogue.insert(text(c.part), {insert(saveVBM, v), c.capacity});
        }
    }

    void buildPrinters()
    {
        for (const PrinterSpec &s : printerSpecs) {
            PrinterInfo info{&s, locationIndexOfRoom(s.room)};
            TZAMPrinter p;
            p.raumId = m_rooms.value(text(s.room));
            p.kostenstelleId = m_costCentres.value(text(s.costCentre));
            p.herstellerId = m_makers.value(text(s.maker));
            p.bezeichnung = s.name;
            p.anschlussReal = info.connectionReal();
            p.aufloesung = s.resolution;
            p.treiber = s.driver;
            p.qualitaet = QStringLiteral("Standard");
            p.druckerOrt = byKey(roomSpecs, s.room).name;
            p.treiberVersion = s.driverVersion;
            p.farbDrucker = s.colourPrinter();
            p.duplex = s.duplex;
            p.zaehlerStartDatum = nowDateTime();
            p.seriennummer = s.serial;
            p.virtuell = s.device == Device::Virtual;
            p.kostenRechnungBereit = s.ready;
            p.rgbCmykModus = p.farbDrucker ? 1 : 0;
            p.freigabe = s.share;
            p.anschluss = s.port;
            const int printerId = insert(savePrinter, p);
            for (const char *part : s.units) {
                // The rated capacity serves as the first erfahrungsKapazitaet, so both start out
                // equal. The part must be in the catalogue, or id and capacity would both be 0.
                const auto [vbmId, capacity] = m_catalogue.value(text(part));
                TPrinterVBM m;
                m.printerId = printerId;
                m.vbmId = vbmId;
                m.erfahrungsKapazitaet = capacity;
                m.einbauDatum = nowDateTime();
                insert(savePrinterVBM, m);
            }
            m_printers.insert(text(s.key), printerId);
            printers.push_back(info);
        }
    }

    void buildRoutings()
    {
        for (const RoutingSpec &r : routingSpecs) {
            TRouting n;
            n.printerId = m_printers.value(text(r.printer));
            // buildUsers keeps no ids, so the user is looked up in the database by login name. The
            // users must have been stored by then.
            n.userId = findUserID(m_q, text(r.user));
            n.kostenLimit = r.limit;
            n.proSeite = r.perPage;
            n.minSeiten = r.minPages;
            n.maxSeiten = r.maxPages;
            insert(saveRouting, n);
        }
    }

    TQuery &m_q;
    TDateTime m_setUp;
    // From the table keys to the ids of the stored rows, used while build runs.
    QHash<QString, int> m_makers, m_costCentres, m_locations, m_buildings, m_rooms, m_groups, m_printers;
    QHash<QString, QPair<int, int>> m_catalogue; // part number: type id, capacity
};

// ---------------------------------------------------------------------------
// The print jobs of the history.

// Commits every so many jobs: one commit per job would make a large history
// take hours, one transaction for all of it would keep the whole journal.
class Batches
{
public:
    // From here until finish a transaction is open at all times, so no job is written outside one.
    explicit Batches(TDatabase &db) : m_db(db) { m_transaction.emplace(m_db); }
    void jobDone()
    {
        // Counts each call, also for jobs to the virtual printer that do not appear in m_stored.
        // The first commit follows the 2000th call.
        if (++m_jobs % jobsPerTransaction != 0)
            return;
        m_transaction->commit();
        // emplace destroys the committed transaction before it begins the next one, so two are
        // never open together.
        m_transaction.emplace(m_db);
    }
    void finish()
    {
        // Commits the last batch, which is rarely full. If an exception keeps finish from being
        // reached, the jobs since the last commit stay uncommitted, while the earlier batches
        // remain.
        m_transaction->commit();
        m_transaction.reset();
    }

private:
    static constexpr int jobsPerTransaction = 2000;
    TDatabase &m_db;
    std::optional<Transaction> m_transaction;
    int m_jobs = 0;
};

// Turns a number of outputs into jobs: run shares them out among the days, runDay among the hours,
// and printJob makes one record of each and hands it to the intake. The organisation's printers
// and the options are held by reference and must outlive the object. The workstations are copied,
// because their detected flags change along the way.
class JobStream
{
public:
    JobStream(TQuery &q, const Organisation &org, const DemoOptions &options)
        : m_query(q), m_intake(q), m_printers(org.printers), m_workstations(org.workstations),
          m_random(options.seed), m_options(options)
    {
        // An empty sender: a notice that the intake would send about an invented job goes nowhere.
        m_intake.setNoticeSender([](const QString &, const QString &) {});
        // The position of a sum doubles as the index of the workstation, which works because no
        // visitor stands between the users.
        int sum = 0;
        for (const Workstation &w : m_workstations) // the users come first
            if (!w.visit)
                m_userWeights.push_back(sum += w.activity);
        for (const DocumentSpec &d : documentSpecs) {
            // The first document of a profile creates its shelf. The two lists grow together, so a
            // position in one fits the other; the weights of Office become 30, 40, 45, 51, 54 and
            // 58.
            Shelf &shelf = m_shelves[d.profile];
            shelf.weights.push_back((shelf.weights.empty() ? 0 : shelf.weights.back()) + d.weight);
            shelf.documents.push_back(&d);
        }
    }

    void run(ScopedClock &clock, const DemoProgress &progress)
    {
        const QDate first = firstDayOf(m_options);
        const QDate end = endOf(m_options);
        std::vector<QDate> days;
        std::vector<qint64> cumulative;
        qint64 total = 0;
        // Days off are left out altogether, so no output can fall on them. days and cumulative
        // have the same length and share their index.
        for (QDate d = first; d < end; d = d.addDays(1)) {
            if (const int w = dayWeight(d)) {
                days.push_back(d);
                cumulative.push_back(total += w);
            }
        }
        Batches batches(m_query.database());
        // With 10 outputs and day weights of 105, 100 and 100, upTo becomes 3, 6 and 10, and the
        // days get 3, 3 and 4. Rounding each day by itself could lose or add outputs. If there is
        // no working day, total is 0, but the loop that divides by it does not run.
        qint64 allotted = 0;
        for (size_t i = 0; i < days.size(); ++i) {
            // Running rounding: the days share out exactly the outputs asked for.
            const qint64 upTo = qint64(m_options.outputs) * cumulative[i] / total;
            runDay(days[i], int(upTo - allotted), int(first.daysTo(days[i])), clock, batches, progress);
            allotted = upTo;
        }
        batches.finish();
        // runDay reports only at full thousands, so this call brings the final number.
        if (progress)
            progress(m_stored, m_options.outputs);
    }

private:
    struct Event
    {
        int second;
        // Decides between events in the same second. std::sort may leave equal elements in any
        // order, and a different order would hand the next random draws to different jobs.
        int sequence;
        bool pdf; // to the virtual printer: booked, not stored
        bool operator<(const Event &o) const { return std::tie(second, sequence) < std::tie(o.second, o.sequence); }
    };

    int secondOfDay()
    {
        // Worked out at the first call and kept: 3, 12, 26 and so on up to 104.
        static const std::vector<int> cumulative = [] {
            std::vector<int> c;
            int sum = 0;
            for (int w : hourWeights)
                c.push_back(sum += w);
            return c;
        }();
        // First the hour by its weight, then an even spread within it. Index 3 means 10 o'clock,
        // seconds 36000 to 39599; the latest possible time is 18:59:59.
        return (7 + m_random.weighted(cumulative)) * 3600 + m_random.range(0, 3599);
    }

    void runDay(QDate day, int outputs, int dayIndex, ScopedClock &clock, Batches &batches,
                const DemoProgress &progress)
    {
        // The times of the whole day are drawn first and then sorted, so that the jobs are booked
        // in order and the clock only moves forward within the day.
        std::vector<Event> events;
        for (int i = 0; i < outputs; ++i) {
            events.push_back({secondOfDay(), int(events.size()), false});
            // Comes on top of the outputs asked for: 1000 outputs bring about 40 of these jobs,
            // which do not count towards the total.
            if (m_random.chance(4))
                events.push_back({secondOfDay(), int(events.size()), true});
        }
        std::sort(events.begin(), events.end());
        for (const Event &e : events) {
            const TDateTime start = atSecond(day, e.second);
            clock.set(start);
            // A reference, because detected is set on the stored workstation. With a copy the
            // printer would be announced before each job.
            Workstation &w = pickWorkstation(dayIndex);
            if (!w.detected) {
                detect(w, start);
                w.detected = true;
            }
            printJob(w, day, start, e.pdf);
            // Called after the job and not after the detection, so a detection and the job that
            // caused it are always committed together.
            batches.jobDone();
            // The order of the conditions matters: a PDF job must not raise the count, and the
            // count has to go on when no progress callback was given, so progress is tested last.
            if (!e.pdf && ++m_stored % 1000 == 0 && progress)
                progress(m_stored, m_options.outputs);
        }
    }

    // Now and then a visitor's laptop takes the job.
    Workstation &pickWorkstation(int dayIndex)
    {
        std::vector<int> present;
        for (int i = 0; i < int(m_workstations.size()); ++i) {
            const VisitorSpec *v = m_workstations[i].visit;
            if (v && v->firstDay <= dayIndex && dayIndex <= v->lastDay)
                present.push_back(i);
        }
        // The chance is drawn only while a visitor is there. On such days about 3 jobs in 100 go
        // to visitors, however many are present.
        if (!present.empty() && m_random.chance(3))
            return m_workstations[m_random.pick(present)];
        return m_workstations[m_random.weighted(m_userWeights)];
    }

    // What a detection and a job have in common. Both start from the same identity, so the intake
    // sees one computer and one user behind them.
    TZAMRecord record(const Workstation &w, TDateTime start) const
    {
        TZAMRecord r;
        r.version = QStringLiteral("1.0");
        r.macAdresse = w.mac;
        r.computerName = w.computer;
        r.userName = w.user;
        r.bemerkung = w.remark;
        r.betriebssystem = w.os;
        r.ipAdresse = w.ip;
        // Visitors do not belong to the company's domain, so they report none and the usual
        // default workgroup of Windows instead.
        r.domaene = w.visit ? QString() : QStringLiteral("nordwind.local");
        r.arbeitsgruppe = w.visit ? QStringLiteral("WORKGROUP") : QStringLiteral("NORDWIND");
        // A detection keeps these values. printJob moves the end time on and may raise the number
        // of copies.
        r.startZeit = r.endZeit = start;
        r.dokumentZahl = 1;
        return r;
    }

    // Takes the same fields from the table as buildPrinters does, so that a record describes the
    // printer just as its row does. A field changed in one place has to be changed in the other
    // too.
    void describePrinter(TZAMRecord &r, const PrinterInfo &p) const
    {
        const PrinterSpec &s = *p.spec;
        r.printerName = s.name;
        r.anschlussReal = p.connectionReal();
        r.freigabe = s.share;
        r.anschluss = s.port;
        r.aufloesung = s.resolution;
        r.treiber = s.driver;
        r.treiberVersion = s.driverVersion;
        r.farbDrucker = s.colourPrinter();
        r.druckerOrt = byKey(roomSpecs, s.room).name;
    }

    static void markAsDetection(TZAMRecord &r)
    {
        // These two texts tell the record apart from a print job. Page counts and coverage keep
        // the defaults of the record, since nothing was printed.
        r.anwendung = QStringLiteral("ZAMCLIENT");
        r.dokumentName = QStringLiteral("PRINTER DETECTION");
        r.paperSizeId = paper::a4;
        r.papierBreite = 210;
        r.papierHoehe = 297;
    }

    // The client tells about its printer before its first job; a visitor's
    // laptop brings one the intake has not seen.
    void detect(const Workstation &w, TDateTime start)
    {
        TZAMRecord r = record(w, start);
        // A visitor with a printer of their own announces that one, although their jobs go to the
        // office printer. One without it falls to the other branch and announces the office
        // printer, as the users do.
        if (w.visit && *w.visit->localPrinter) {
            r.printerName = w.visit->localPrinter;
            // Gives LAPTOP-K7Q2M9X,USB001: for the first visitor. The computer name keeps the
            // ports apart, as any computer can have a USB001.
            r.anschlussReal = w.computer + QStringLiteral(",USB001:");
            r.anschluss = QStringLiteral("USB001");
            r.treiber = w.visit->localDriver;
            r.farbDrucker = true;
            r.aufloesung = QStringLiteral("4800x1200 dpi");
        } else {
            describePrinter(r, m_printers[w.printer]);
        }
        markAsDetection(r);
        m_intake.zamDBzuordnung(r, TVBM());
    }

    const DocumentSpec &pickDocument(Profile profile)
    {
        // 45 of 100 documents come from the common shelf and the rest from the user's own profile;
        // for visitors both are Office. at throws for a profile without documents, where the [] of
        // the constructor would create an empty shelf.
        const Shelf &shelf = m_shelves.at(m_random.chance(45) ? Profile::Office : profile);
        return *shelf.documents[m_random.weighted(shelf.weights)];
    }

    // The first printer at the location that satisfies `fits`; -1 when none does.
    template <typename Fits>
    int printerAt(int location, Fits fits) const
    {
        for (int i = 0; i < int(m_printers.size()); ++i)
            if (m_printers[i].location == location && fits(*m_printers[i].spec))
                return i;
        return -1;
    }

    static bool isOfficePrinter(const PrinterSpec &s)
    {
        // The A3 copier counts as an office printer, so ordinary A4 jobs can go there as well.
        return s.device != Device::LargeFormat && s.device != Device::Virtual;
    }

    // Where the job goes, and on what paper when the location has no device
    // for the size asked for.
    int choosePrinter(const Workstation &w, int &paperId, bool poster, bool colour)
    {
        // paperId goes in and out. Where a plotter stands, a poster keeps its size; elsewhere it
        // shrinks to A3, and without an A3 device to A4. The caller must look up the paper's
        // dimensions only after this call.
        if (poster) {
            const int plotter = printerAt(w.location, [](const PrinterSpec &s) { return s.device == Device::LargeFormat; });
            if (plotter >= 0)
                return plotter;
            paperId = paper::a3;
        }
        // Reached both by documents laid out in A3 and by posters just reduced to it.
        if (paperId == paper::a3) {
            const int a3 = printerAt(w.location, [](const PrinterSpec &s) { return s.device == Device::ColourA3; });
            if (a3 >= 0)
                return a3;
            paperId = paper::a4;
        }
        // Without colour any office printer will do; with colour it must also print colour.
        const auto fits = [colour](const PrinterSpec &s) { return isOfficePrinter(s) && (!colour || printsColour(s.device)); };
        // About 8 jobs in 100 go to a random suitable printer at the same location. The
        // workstation's own printer is not excluded, so the draw can fall on it too.
        if (m_random.chance(8)) { // the printer down the corridor
            std::vector<int> others;
            for (int i = 0; i < int(m_printers.size()); ++i)
                if (m_printers[i].location == w.location && fits(*m_printers[i].spec))
                    others.push_back(i);
            if (!others.empty())
                return m_random.pick(others);
        }
        // Some print a colour document in black rather than walk over.
        if (!fits(printerSpecs[w.printer]) && m_random.chance(80)) {
            // Gives -1 when the location has no colour printer, and the job then stays at the
            // desk's own printer and comes out in black.
            const int c = printerAt(w.location, fits);
            if (c >= 0)
                return c;
        }
        return w.printer;
    }

    QString documentName(QString name, QDate day)
    {
        // The value arrives as a function, so a random number is drawn only if the field occurs in
        // the name. A field that occurs twice gets the same value in both places.
        auto fill = [&](const char *field, auto value) {
            if (name.contains(QLatin1String(field)))
                name.replace(QLatin1String(field), value());
        };
        // Must come first: some subjects contain {week} or {n} themselves, and the calls further
        // down fill those in.
        fill("{subject}", [&] { return text(m_random.pick(mailSubjects)); });
        fill("{customer}", [&] { return text(m_random.pick(customerNames)); });
        fill("{person}", [&] { return text(m_random.pick(personNames)); });
        fill("{campaign}", [&] { return text(m_random.pick(campaignNames)); });
        fill("{n}", [&] { return QString::number(m_random.range(10000, 99999)); });
        fill("{date}", [&] { return day.toString(QStringLiteral("yyyy-MM-dd")); });
        fill("{month}", [&] { return text(monthNames[day.month() - 1]) + QLatin1Char(' ') + QString::number(day.year()); });
        fill("{year}", [&] { return QString::number(day.year()); });
        // Integer division gives the quarter: for November, (11 - 1) / 3 + 1 is 4.
        fill("{quarter}", [&] { return QString::number((day.month() - 1) / 3 + 1); });
        // weekNumber follows ISO 8601, so the first days of January can still belong to week 52 or
        // 53.
        fill("{week}", [&] { return QString::number(day.weekNumber()); });
        return name;
    }

    static int secondsPerPage(Device d)
    {
        // The virtual printer takes no time per page, so its jobs last only the fixed and the
        // random seconds that printJob adds.
        switch (d) {
        case Device::Inkjet: return 4;
        case Device::LargeFormat: return 90;
        case Device::Virtual: return 0;
        default: return 2;
        }
    }

    // Works from the document to the printer and from there to the details. The printer must be
    // known before duplex, stapling, colour and duration are set, and choosePrinter may still
    // change the paper, so the dimensions come after it.
    void printJob(const Workstation &w, QDate day, TDateTime start, bool pdf)
    {
        const DocumentSpec &doc = pickDocument(w.profile);
        int paperId = doc.paper;
        // The width keeps the custom sizes apart: the roll-up with 850 counts as a poster, the
        // shipping label with 100 does not.
        const bool poster = paperId == paper::a2 || (paperId == paper::custom && doc.width > 400);
        const bool colourWanted = m_random.chance(doc.colourPercent);
        // A PDF job skips choosePrinter, so its paper stays as the document asks, even in A2.
        const int printer = pdf ? virtualPrinter() : choosePrinter(w, paperId, poster, colourWanted);
        const PrinterSpec &spec = *m_printers[printer].spec;

        TZAMRecord r = record(w, start);
        describePrinter(r, m_printers[printer]);
        r.anwendung = doc.application;
        r.dokumentName = documentName(text(doc.name), day);
        r.paperSizeId = paperId;
        // Tests paperId and not doc.paper, because a custom poster may have been reduced to A3 or
        // A4 and then needs the size from the table.
        if (paperId == paper::custom) {
            r.papierBreite = doc.width;
            r.papierHoehe = doc.height;
        } else {
            const auto dims = std::find_if(std::begin(paperDims), std::end(paperDims),
                                           [&](const PaperDims &d) { return d.id == paperId; });
            r.papierBreite = dims->width;
            r.papierHoehe = dims->height;
        }
        r.papierSchacht = paperId == paper::envelopeDL || paperId == paper::envelopeC5 ? 4
            : paperId == paper::a3                                                 ? 3
                                                                                   : 7;
        r.seitenZahl = m_random.skewed(doc.minPages, doc.maxPages, doc.skew);
        r.dokumentZahl = m_random.chance(8) ? m_random.range(2, 5) : 1;
        // Pages over all copies: 3 pages in 2 copies give 6. Duplex does not lower the number.
        r.gedruckteSeiten = r.seitenZahl * r.dokumentZahl;
        // The chance stands last, so a printer without duplex or a single page uses up no draw.
        r.duplex = spec.duplex && r.seitenZahl > 1 && m_random.chance(45);
        r.querFormat = doc.landscape;
        r.sortiert = r.dokumentZahl > 1;
        // Half of the jobs on the A3 copier that have several copies of at least 4 pages each. A
        // single copy is never stapled.
        r.geheftet = spec.device == Device::ColourA3 && r.sortiert && r.seitenZahl >= 4 && m_random.chance(50);
        r.qualitaet = doc.look == Look::Photo ? QStringLiteral("High")
            : m_random.chance(5)             ? QStringLiteral("Draft")
                                             : QStringLiteral("Standard");
        const CoverageRange c = coverageOf(doc.look);
        r.blackProzent = m_random.percent(c.blackLo, c.blackHi);
        // Both must hold. A colour document that ended up on a black printer gets black coverage
        // only, and the three colours keep their defaults.
        if (colourWanted && printsColour(spec.device)) {
            r.cyanProzent = m_random.percent(c.colourLo, c.colourHi);
            r.yellowProzent = m_random.percent(c.colourLo, c.colourHi);
            r.magentaProzent = m_random.percent(c.colourLo, c.colourHi);
        }
        r.virtuell = spec.device == Device::Virtual;
        // 6 pages on a laser printer take 2 + 6 * 2 seconds and up to 9 more, so 14 to 23.
        const int seconds = 2 + r.gedruckteSeiten * secondsPerPage(spec.device) + m_random.range(0, 9);
        // A TDateTime counts in days, so the seconds are divided by the 86400 of a day. The
        // division must be in floating point, as whole numbers would give 0.
        r.endZeit = start + seconds / 86400.0;
        m_intake.zamDBzuordnung(r, TVBM());
    }

    int virtualPrinter() const
    {
        // printerSpecs must hold a virtual printer. Without one the result would be the number of
        // printers, which is no valid index.
        const auto it = std::find_if(m_printers.begin(), m_printers.end(),
                                     [](const PrinterInfo &p) { return p.spec->device == Device::Virtual; });
        return int(it - m_printers.begin());
    }

    TQuery &m_query;
    TJobIntake m_intake;
    const std::vector<PrinterInfo> &m_printers;
    std::vector<Workstation> m_workstations;
    DemoRandom m_random;
    const DemoOptions &m_options;
    std::vector<int> m_userWeights;
    // The documents of a profile and the running sums of their weights.
    struct Shelf
    {
        std::vector<int> weights;
        std::vector<const DocumentSpec *> documents;
    };
    std::map<Profile, Shelf> m_shelves;
    int m_stored = 0;
};

} // namespace

// Gives the reason as a sentence for the user, or an empty string if the history fits. The start
// is checked at both ends before the end of the history is worked out from it.
QString whyDemoHistoryDoesNotFit(const DemoOptions &options)
{
    const auto day = [](TDateTime value) { return formatDateTime(QStringLiteral("yyyy-mm-dd"), value); };
    const TDateTime earliest = firstStorableDay() + pricedDaysBeforeStart;
    // Written as a negated comparison because each comparison with a NaN is false: start <
    // earliest would let it pass, while this form refuses it.
    if (!(options.start >= earliest)) // not a number either
        return QStringLiteral("The history cannot start before %1: its consumables are priced %2 days before it, "
                              "and no day before %3 can be stored.")
            .arg(day(earliest))
            .arg(pricedDaysBeforeStart)
            .arg(day(firstStorableDay()));
    const QString tooLate = QStringLiteral("The history cannot end after %1, the last day that can be stored")
                                .arg(day(lastStorableDay()));
    if (!(options.start <= lastStorableDay()))
        return tooLate + QLatin1Char('.');
    // endOf names the day after the history, so one day back is the last day with jobs: 12 months
    // from 1 January end on 31 December. A date that addMonths cannot represent is invalid and is
    // refused as too late as well.
    const QDate last = endOf(options).addDays(-1);
    if (!last.isValid() || last > toQDateTime(lastStorableDay()).date())
        return tooLate
            + QStringLiteral(": from %1 over %2 months it would end on %3.")
                  .arg(day(options.start))
                  .arg(options.months)
                  .arg(last.toString(u"yyyy-MM-dd"));
    return {};
}

// The objects that change the surroundings are locals, so they are undone in reverse order on
// return and on an exception alike. Jobs already committed in batches stay in the database when a
// later one throws; the caller has to deal with the half-filled result.
void fillDemoDatabase(TQuery &q, const DemoOptions &options, const DemoProgress &progress)
{
    // Checked here too, since the function can be called without generateDemoDatabase.
    if (const QString misfit = whyDemoHistoryDoesNotFit(options); !misfit.isEmpty())
        throw ZamError(misfit);
    DatabaseKindScope kind(q.database(), options.kind);
    IntakeSettings settings(q);
    // SQLite does not change journal_mode or synchronous while a transaction is open. The object
    // is therefore made before the first transaction, and it outlives the JobStream, whose
    // transactions have ended when the old values come back.
    std::optional<BulkLoadPragmas> pragmas;
    if (q.database().engine() == DatabaseEngine::SQLite)
        pragmas.emplace(q.database().connection());
    // The organisation is set up early on the first morning, before anybody prints.
    const TDateTime setUp = atSecond(firstDayOf(options), 6 * 3600 + 30 * 60);
    // The clock stands at 6:30 before the first row is written. JobStream moves it on from there,
    // and as its hours begin at 7, no job can come before the set-up.
    ScopedClock clock(setUp);
    Organisation organisation(q, setUp);
    {
        // The block ends this transaction before JobStream opens its own. The organisation is
        // stored as a whole or not at all.
        Transaction transaction(q.database());
        organisation.build();
        transaction.commit();
    }
    JobStream(q, organisation, options).run(clock, progress);
}

bool generateDemoDatabase(const DatabaseLocation &location, const DemoOptions &options, QString *error,
                          const DemoProgress &progress)
{
    // Refused before anything is made.
    if (const QString misfit = whyDemoHistoryDoesNotFit(options); !misfit.isEmpty()) {
        // error may be null for a caller who only needs the result.
        if (error)
            *error = misfit;
        return false;
    }
    return createFilledDatabase(
        location, options.kind,
        [&](const DatabaseLocation &made) {
            // Opens the database under the location handed to the callback, not under the one from
            // outside. The query is declared after the database, so it is destroyed first.
            TDatabase database;
            if (!database.open(made))
                return database.lastError();
            TQuery q(database);
            // The callback reports by its text, and an empty one means success, so the exceptions
            // are turned into text here. ZamError brings its own message; SilentAbort is given a
            // fixed sentence, because an empty text would pass for success.
            try {
                fillDemoDatabase(q, options, progress);
            } catch (const ZamError &e) {
                return e.message();
            } catch (const SilentAbort &) {
                return QStringLiteral("A statement of the generation failed.");
            }
            return QString();
        },
        error);
}
