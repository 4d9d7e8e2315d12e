/*
 * Turns one macro list of keys and capacities into global text variables and into a table for
 * handling them without naming them. The list takes another macro as its argument and applies it
 * to each pair, so one expansion gives the extern declarations and two others the definitions and
 * the table rows. The capacity picks each variable's type at compile time, either a text that cuts
 * itself on assignment or a plain QString. Code that knows a key uses its variable directly, while
 * general code goes through the table's function pointers. Both reach the same global object, so a
 * text set through the table shows in the variable at once.
 */
#pragma once

#include "base/TText.h"

#include <QString>
#include <span>

// Capacity of a message text that keeps every character.
inline constexpr int unboundedText = 0;

// Picks the variable type from the capacity. A positive N gives TText<N>, which cuts whatever is
// assigned to it: MSG_SUP has capacity 3, so "Abcdef" is kept as "Abc". The choice sits in a
// struct because an alias template such as MessageText cannot be specialised itself, and capacity
// 0 needs a type of its own.
template <int N>
struct MessageTextType
{
    using type = TText<N>;
};

// Zero needs its own case because TText<0> would keep nothing: leftCharacters with a limit of 0
// returns an empty text. With this case MSG_DBCONNECTED is a plain QString and holds a text of any
// length. It has to stand before the first use of MessageText<unboundedText>, since a
// specialisation may not follow the point where the general form was already instantiated.
template <>
struct MessageTextType<unboundedText>
{
    using type = QString;
};

// The type of a message variable of the given capacity.
template <int N>
using MessageText = typename MessageTextType<N>::type;

// The keys of zam_messages.ini in the order they are read, each with the
// capacity of its text variable in characters. This one list declares and
// defines the variables and the table of them below, so a key lives in one
// place.
#define ZAM_MESSAGE_KEYS(X) \
    X(MSG_DBCONNECTED, unboundedText) \
    X(MSG_DBCONNECTFAILED, unboundedText) \
    X(MSG_SETTINGS, 20) \
    X(MSG_PRINTERSORT, 50) \
    X(MSG_MANUFACTURER, 30) \
    X(MSG_ADMINISTRATION, 25) \
    X(MSG_TREEREPRESENTATION, 70) \
    X(MSG_MAINKNOT, 30) \
    X(MSG_NONE, 15) \
    X(MSG_USER, 30) \
    X(MSG_COMPUTER, 30) \
    X(MSG_PRINTER, 30) \
    X(MSG_LOCATION, 40) \
    X(MSG_COSTCENTRE, 40) \
    X(MSG_USERGROUP, 50) \
    X(MSG_YES, 15) \
    X(MSG_NO, 15) \
    X(MSG_PAPERPITNR, 40) \
    X(MSG_SITESNUMBER, 40) \
    X(MSG_DOCNUMBER, 40) \
    X(MSG_PRINTEDSITES, 40) \
    X(MSG_PRINTHEIGHT, 40) \
    X(MSG_PRINTWIDTH, 40) \
    X(MSG_PAPERSIZE, 40) \
    X(MSG_PRINTQUALITY, 40) \
    X(MSG_APPLICATION, 40) \
    X(MSG_DOCNAME, 40) \
    X(MSG_DATESTART, 40) \
    X(MSG_DATEEND, 40) \
    X(MSG_PAPERADJUSTMENT, 40) \
    X(MSG_PRINTINGSEQUENCE, 40) \
    X(MSG_COLORPRINTING, 40) \
    X(MSG_DUPLEX, 40) \
    X(MSG_SORT, 40) \
    X(MSG_ATTACHING, 40) \
    X(MSG_ASCENDING, 40) \
    X(MSG_DESCENDING, 40) \
    X(MSG_LANSCAPEFORMAT, 40) \
    X(MSG_PORTRAITFORMAT, 40) \
    X(MSG_USERNAME, 30) \
    X(MSG_SAVE, 30) \
    X(MSG_BEMERKUNG, 40) \
    X(MSG_DESIGNATION, 30) \
    X(MSG_MACADDR, 50) \
    X(MSG_DNSNAME, 50) \
    X(MSG_OPERATINGSYSTEM, 50) \
    X(MSG_IPADDR, 50) \
    X(MSG_WORKGROUP, 50) \
    X(MSG_DOMAIN, 50) \
    X(MSG_CONNECTION, 40) \
    X(MSG_RESOLUTION, 40) \
    X(MSG_DRIVER, 40) \
    X(MSG_QUALITY, 40) \
    X(MSG_PRINTLOCATION, 40) \
    X(MSG_VERSION, 40) \
    X(MSG_MESSAGES, 40) \
    X(MSG_COLOR, 40) \
    X(MSG_PARTNER, 40) \
    X(MSG_STREET, 40) \
    X(MSG_POSTALCODE, 40) \
    X(MSG_PLACE, 40) \
    X(MSG_TELEFON, 40) \
    X(MSG_FAX, 30) \
    X(MSG_EMAIL, 30) \
    X(MSG_BUILDING, 40) \
    X(MSG_AREA, 40) \
    X(MSG_NEW, 15) \
    X(MSG_DELETE, 30) \
    X(MSG_EDIT, 30) \
    X(MSG_COPY, 30) \
    X(MSG_MOVE, 30) \
    X(MSG_SUREDELETE, 150) \
    X(MSG_SUREDELETE2, 150) \
    X(MSG_DIFFELEMENTSCANNOTCOPYBUFFER, 250) \
    X(MSG_BUFFEREMPTY, 100) \
    X(MSG_MAINELEMCANNOTBEMOVED, 250) \
    X(MSG_ELEMENTCANNOTBEASSIGNED, 250) \
    X(MSG_PLEASEWAIT, 150) \
    X(MSG_CONNECTINGTODB, 150) \
    X(MSG_SUREMOVEOBJECT, 150) \
    X(MSG_INSERTEDSUPS, 40) \
    X(MSG_COUNTSTARTDATE, 40) \
    X(MSG_COUNTCLICK, 40) \
    X(MSG_COUNTSITE, 40) \
    X(MSG_COUNTPAPER, 40) \
    X(MSG_RESET, 40) \
    X(MSG_RESETPRINTERCOUNT, 40) \
    X(MSG_DRUM, 40) \
    X(MSG_HEATINGUNIT, 40) \
    X(MSG_OTHERONE, 40) \
    X(MSG_SUPDETAIL, 40) \
    X(MSG_MANUFACTURERNUMBER, 60) \
    X(MSG_PRICE, 40) \
    X(MSG_DATE, 40) \
    X(MSG_SITECAPACITY, 60) \
    X(MSG_DENSITY, 40) \
    X(MSG_SUPGROUP, 40) \
    X(MSG_TONER, 40) \
    X(MSG_INK, 40) \
    X(MSG_AVERAGEDENSITY, 60) \
    X(MSG_PAGEPRICEAKT, 40) \
    X(MSG_REMAININGCAPACITY, 50) \
    X(MSG_LISTOFSUP, 40) \
    X(MSG_SUPSORTBYMANUFACTURER, 80) \
    X(MSG_SUPSORTBYGROUP, 80) \
    X(MSG_WITHDRUM, 50) \
    X(MSG_SUREDELETEA, 100) \
    X(MSG_SUPALREADYINSERTED1, 170) \
    X(MSG_SUPALREADYINSERTED2, 170) \
    X(MSG_LANGUAGE, 40) \
    X(MSG_INSTALLDIR, 100) \
    X(MSG_OK, 40) \
    X(MSG_CANCEL, 50) \
    X(MSG_DELETECOUNTER, 60) \
    X(MSG_MANUFACTORERPAGEPRICE, 80) \
    X(MSG_USEDSUP, 60) \
    X(MSG_INSTALLDATE, 60) \
    X(MSG_DEINSTALLDATE, 60) \
    X(MSG_ATTENTIONSUPINFODELETE, 200) \
    X(MSG_ATTENTIONBYSUPRESETUSEDSUP, 200) \
    X(MSG_CONTINUE, 50) \
    X(MSG_AVERAGEPAGEPRICE, 70) \
    X(MSG_MANUFACTURERADMINISTRATION, 80) \
    X(MSG_NODEDETAILS, 80) \
    X(MSG_ATTENTIONDELETEMANUFACTURER, 200) \
    X(MSG_TOTALCOSTS, 60) \
    X(MSG_COSTS, 60) \
    X(MSG_CURRENCY, 10) \
    X(MSG_ALLOUTPUTS, 60) \
    X(MSG_SHOW, 50) \
    X(MSG_FROM, 40) \
    X(MSG_TO, 40) \
    X(MSG_OUTPUTSCOUNT, 70) \
    X(MSG_TOTALPAGESOUTPUTS, 70) \
    X(MSG_TOTALCOSTSOUTPUTS, 70) \
    X(MSG_PRINTEDPAGES, 70) \
    X(MSG_PAGES, 60) \
    X(MSG_CLICKS, 30) \
    X(MSG_OFITCOLOR, 50) \
    X(MSG_OFITBLACKWHITE, 50) \
    X(MSG_FINDOUTPUTBYCLICK, 70) \
    X(MSG_REFRESHTREE, 70) \
    X(MSG_REFRESHMANUFACTURERLIST, 100) \
    X(MSG_SHOWSELECTEDELEMENTOUTPUTSDETAILS, 160) \
    X(MSG_REFRESHSUPLIST, 70) \
    X(MSG_UNKNOWN, 15) \
    X(MSG_TODAY, 10) \
    X(MSG_ANIMATION, 20) \
    X(MSG_CREATEPRINTERLISTFORCLIENTS, 40) \
    X(MSG_PRNTCREATIONLIST, 50) \
    X(MSG_COULDNOTTRANSFPRNLISTTOFTP, 80) \
    X(MSG_LIMITEXCEESED1, unboundedText) \
    X(MSG_LIMITEXCEESED2, unboundedText) \
    X(MSG_LIMITEXCEESED3, unboundedText) \
    X(MSG_LIMITEXCEESED4, unboundedText) \
    X(MSG_LIMITEXCEESED5, unboundedText) \
    X(MSG_TREEREFOFREPORT, unboundedText) \
    X(MSG_SHOWPRINTERS, unboundedText) \
    X(MSG_SHOWPRINTERSWSUPS, unboundedText) \
    X(MSG_SHOWCOMPS, unboundedText) \
    X(MSG_SHOWUSERS, unboundedText) \
    X(MSG_SHOWUSERSWGROUPS, unboundedText) \
    X(MSG_SHOWCOSTSCENTRS, unboundedText) \
    X(MSG_SHOWALLROOMS, unboundedText) \
    X(MSG_SHOWBUILDINGS, unboundedText) \
    X(MSG_SHOWLOCATIONS, unboundedText) \
    X(MSG_CNSNO, 10) \
    X(MSG_PRINTERSUPS, 20) \
    X(MSG_ZAMACCOUNT, 20) \
    X(MSG_PERIODRAUM, 25) \
    X(MSG_MONTHS, 25) \
    X(MSG_MONTHLYCOSTS, 25) \
    X(MSG_RESETZAMACCOUNT, unboundedText) \
    X(MSG_RESETALLZAMACCOUNTS, unboundedText) \
    X(MSG_WARNINGRESETZAMKONTO, unboundedText) \
    X(MSG_WARNINGALLACCOUNTSRESET, unboundedText) \
    X(MSG_THATMAKEWRONGRESINREP, unboundedText) \
    X(MSG_AREYOUSURE, unboundedText) \
    X(MSG_NOTEKONTOEXPL1, unboundedText) \
    X(MSG_NOTEKONTOEXPL2, unboundedText) \
    X(MSG_NOTEKONTOEXPL3, unboundedText) \
    X(MSG_NOTEKONTOEXPL4, unboundedText) \
    X(MSG_SAVETOZAMACCOUNT, unboundedText) \
    X(MSG_WARNOLDACCOVERWRITWTHVALS, unboundedText) \
    X(MSG_NINDICVALSREFERTOACTINSSUPS, unboundedText) \
    X(MSG_CALCULATINGBASIS, unboundedText) \
    X(MSG_ACTINSSUPS, unboundedText) \
    X(MSG_SUPSDATEOFPROUT, unboundedText) \
    X(MSG_OVERWRSAVDATA, unboundedText) \
    X(MSG_BASACTINSERTSUPS, unboundedText) \
    X(MSG_PAGE, 10) \
    X(MSG_COUNTERSPAPERSIZE, 40) \
    X(MSG_SORTBY, 20) \
    X(MSG_BY, 10) \
    X(MSG_SHOWROOMBUILDLOCATIONS, 50) \
    X(MSG_MONTHLYCLICKS, 50) \
    X(MSG_EXPERCAPACITY, 50) \
    X(MSG_INFORMUSERSUPCHANGE, unboundedText) \
    X(MSG_MAXPOSSIBLCAPACITY, unboundedText) \
    X(MSG_SUP, 3) \
    X(MSG_DBSUPSAVEDASUSED, unboundedText) \
    X(MSG_CHECKSUPEXPLARGTHMANCAP, unboundedText) \
    X(MSG_NOTFOUND, 20) \
    X(MSG_DOWNLUPDSFROMINET, unboundedText) \
    X(MSG_DOWNUPDEXPL1, unboundedText) \
    X(MSG_DOWNUPDEXPL2, unboundedText) \
    X(MSG_DOWNUPDEXPL3, unboundedText) \
    X(MSG_DOWNUPDEXPL4, unboundedText) \
    X(MSG_CHECKINETCONN, unboundedText) \
    X(MSG_CHECKLANCONN, unboundedText) \
    X(MSG_WARNUPDSTART1, unboundedText) \
    X(MSG_WARNUPDSTART2, unboundedText) \
    X(MSG_WARNUPDSTART3, unboundedText) \
    X(MSG_WARNUPDSTART4, unboundedText) \
    X(MSG_STATUSDOWNLFILES, unboundedText) \
    X(MSG_COLDNOTDOWNLOADFILE, unboundedText) \
    X(MSG_UPDATECANCELED, unboundedText) \
    X(MSG_STATFILESUPLOAD, unboundedText) \
    X(MSG_STATZAMDBSTRUKTUPDATE, unboundedText) \
    X(MSG_STATZAMRESTART, unboundedText) \
    X(MSG_AUTOCHANGED, unboundedText) \
    X(MSG_ZAMADMINCHANGE, unboundedText) \
    X(MSG_ZAMSERVERCONFIRM, unboundedText) \
    X(MSG_SUPCHANGED, unboundedText) \
    X(MSG_SUPNOTCHANGED, unboundedText) \
    X(MSG_RESATRTCLIENTTRYAGAIN, unboundedText) \
    X(MSG_NOTEPRINTLISTMISS, unboundedText) \
    X(MSG_SHOWPRINSWUSEDSUPS, unboundedText) \
    X(MSG_MANUFBASISDATA, unboundedText) \
    X(MSG_CALCBASISDATA, unboundedText) \
    X(MSG_COSTSLIMIT, unboundedText) \
    X(MSG_MINVOLUMES, unboundedText) \
    X(MSG_MAXVOLUMES, unboundedText) \
    X(MSG_PRINTJOBCOST, unboundedText) \
    X(MSG_ONLYMOSTFAVORABLEPOS, unboundedText) \
    X(MSG_DELETEROUTLINK, unboundedText) \
    X(MSG_DELETEALLROUTLINKS, unboundedText) \
    X(MSG_EXITINGZAM, unboundedText) \
    X(MSG_WRONGDBTYPEDETECTED, unboundedText) \
    X(MSG_VIRTUALOUTPUT, unboundedText) \
    X(MSG_DIRECTPRINTING, unboundedText) \
    X(MSG_VIRTUALPRINTER, unboundedText) \
    X(MSG_ALLOWED, unboundedText) \
    X(MSG_SHARE, unboundedText) \
    X(MSG_READYFORCOSTCALC, unboundedText)

// The message texts of the chosen language, one variable per key of
// zam_messages.ini, each cut to its capacity. They are empty until the
// settings read the message file.
#define ZAM_DECLARE_MESSAGE(key, capacity) extern MessageText<capacity> key;
// Gives one extern declaration for each key, so MSG_SETTINGS becomes a TText<20> and MSG_SHARE a
// QString. The definitions come from the same list, so a declaration and its definition cannot
// differ in type. A changed capacity changes the type of the variable, and sources that include
// this header must then be rebuilt together. Each key becomes a global name, so it must be a valid
// identifier and stand in the list once: a second entry would define the same variable twice and
// fail to compile.
ZAM_MESSAGE_KEYS(ZAM_DECLARE_MESSAGE)
#undef ZAM_DECLARE_MESSAGE

// One message variable: its key, its capacity, and how it is set (cut to
// the capacity) and read. The table lets the message file be read, and the
// texts be looked at, without code that names every variable.
struct MessageVariable
{
    // Made from the list entry by the preprocessor's # operator, so it is spelled exactly like the
    // variable. It points to a string literal, which lives as long as the program and is never
    // freed.
    const char *key;
    // Counted in characters, not UTF-16 units: 20 characters outside the basic plane fit a
    // capacity of 20 although their QString length is 40. The value 0 means no limit rather than
    // no room, so code that compares a length with it must treat 0 apart.
    int capacity;
    // A plain function pointer is enough because the lambda behind it captures nothing and names
    // its global variable directly. The cutting happens in the variable's own assignment, so the
    // caller passes the full text: 12 plain letters given to MSG_CURRENCY, with capacity 10, leave
    // the first 10. The previous text is replaced, also by an empty one.
    void (*set)(const QString &text);
    // Returns a QString by value for both variable types, a TText being converted through its
    // QString operator. The result stays as it is when the variable is set again later. It is the
    // text after cutting, so it can be shorter than the one passed to set.
    QString (*text)();
};

// Every message variable, in the order of the keys.
std::span<const MessageVariable> messageVariables();
