#pragma once

#include "base/DateTime.h"
#include "base/TText.h"

#include <QString>
#include <array>

// One class per table, one field per column in column order. The classes carry
// data only; a new object is all zeros, empty texts, false and the zero date.

struct TStandort // location, table S
{
    int id = 0;                 // S1
    TText<40> bezeichnung;      // S2
    TText<40> ansprechpartner;  // S3
    TText<50> strasse;          // S4
    TText<20> plz;              // S5
    TText<20> ort;              // S6
    TText<20> telefon;          // S7
    TText<20> fax;              // S8
    TText<30> email;            // S9
};

struct TGebaeude // building, table G
{
    int id = 0;                 // G1
    int standortId = 0;         // S1
    TText<50> bezeichnung;      // G2
};

struct TRaum // room, table R
{
    int id = 0;                 // R1
    int gebaeudeId = 0;         // G1
    TText<50> bezeichnung;      // R2
};

struct TKostenstelle // cost centre, table K
{
    int id = 0;                 // K1
    TText<50> bezeichnung;      // K2
    TText<50> ansprechpartner;  // K3
    TText<50> telefon;          // K4
};

struct TComputer // client computer, table C
{
    int id = 0;                 // C1
    int raumId = 0;             // R1
    int kostenstelleId = 0;     // K1
    TText<50> macAdresse;       // C2
    TText<50> dnsName;          // C3
    TText<50> betriebssystem;   // C4
    TText<50> ipAdresse;        // C5
    TText<50> arbeitsgruppe;    // C6
    TText<50> domaene;          // C7
};

struct TUserGruppe // user group, table E
{
    int id = 0;                 // E1
    TText<50> bezeichnung;      // E2
};

struct TUser // user, table U
{
    int id = 0;                         // U1
    int userGruppeId = 0;               // E1
    TText<40> userName;                 // U2
    TText<70> bemerkung;                // U3
    bool nurGuenstigsteDrucker = false; // U4
};

struct TOutput // one recorded print job, table O
{
    qint64 id = 0;              // O1
    int userId = 0;             // U1
    int computerId = 0;         // C1
    int printerId = 0;          // P1
    int papierSchacht = 0;      // O2
    int seitenZahl = 0;         // O3
    int dokumentZahl = 0;       // O4
    int gedruckteSeiten = 0;    // O5
    int papierHoehe = 0;        // O6
    int papierBreite = 0;       // O7
    int paperSizeId = 0;        // Z1
    TText<20> druckQualitaet;   // O8
    TText<70> anwendung;        // O9
    TText<100> dokumentName;    // O10
    TDateTime startZeit = zeroDate; // O11
    TDateTime endZeit = zeroDate;   // O12
    bool querFormat = false;    // O13
    bool absteigend = false;    // O14
    bool farbDruck = false;     // O15
    bool duplex = false;        // O16
    bool sortiert = false;      // O17
    bool geheftet = false;      // O18
    double cyanProzent = 0;     // O19
    double yellowProzent = 0;   // O20
    double magentaProzent = 0;  // O21
    double blackProzent = 0;    // O22
    double seitenPreis = 0;     // O23
    bool virtuell = false;      // O24
};

struct THersteller // manufacturer, table H
{
    int id = 0;                 // H1
    TText<40> bezeichnung;      // H2
};

struct TZAMPrinter // printer, table P
{
    int id = 0;                         // P1
    int raumId = 0;                     // R1
    int kostenstelleId = 0;             // K1
    int herstellerId = 0;               // H1
    TText<50> bezeichnung;              // P2
    TText<200> anschlussReal;           // P3
    TText<40> aufloesung;               // P4
    TText<160> treiber;                 // P5
    TText<50> qualitaet;                // P6
    TText<50> druckerOrt;               // P7
    TText<20> treiberVersion;           // P8
    QString meldungen;                  // P9, unbounded
    bool farbDrucker = false;           // P10
    bool duplex = false;                // P11
    int papierZaehler = 0;              // P12
    int klickZaehler = 0;               // P13
    double druckFlaeche = 0;            // P14
    TDateTime zaehlerStartDatum = zeroDate; // P15
    TText<50> seriennummer;             // P16
    int cnsNr = 0;                      // P17
    bool virtuell = false;              // P18
    bool kostenRechnungBereit = false;  // P19
    int rgbCmykModus = 0;               // P20
    TText<200> freigabe;                // P21
    TText<200> anschluss;               // P22
};

struct TPaperSize // paper size, table Z
{
    int id = 0;                 // Z1
    TText<40> bezeichnung;      // Z2
    TText<40> anzeigeName;      // Z3
    double breite = 0;          // Z4, mm
    double hoehe = 0;           // Z5, mm
};

struct TPrinterVBM // consumable unit installed in a printer, table M
{
    int id = 0;                         // M1
    int printerId = 0;                  // P1
    int vbmId = 0;                      // V1
    int klicks = 0;                     // M2
    double druckFlaeche = 0;            // M3
    TDateTime einbauDatum = zeroDate;   // M4
    double blackFlaeche = 0;            // M5
    double cyanFlaeche = 0;             // M6
    double yellowFlaeche = 0;           // M7
    double magentaFlaeche = 0;          // M8
    int erfahrungsKapazitaet = 0;       // M9
    double wertKonto = 0;               // M10
    double uebertrag = 0;               // M11
    bool uebertragAnstehend = false;    // M12
};

struct TVBM // consumable type of the catalogue, table V
{
    int id = 0;                         // V1
    int rolleId = 0;                    // L1
    int herstellerId = 0;               // H1
    int seitenKapazitaet = 0;           // V2
    TText<40> bezeichnung;              // V3
    TText<40> herstellerNr;             // V4
    TDateTime preisDatum = zeroDate;    // V5
    double preis = 0;                   // V6
    double swGrad = 0;                  // V7
};

struct TVBMVerbraucht // used-up consumable unit, table T
{
    int id = 0;                         // T1
    int printerId = 0;                  // P1
    int rolleId = 0;                    // L1
    int herstellerId = 0;               // H1
    int seitenKapazitaet = 0;           // T2
    TText<50> bezeichnung;              // T3
    TText<50> herstellerNr;             // T4
    double preis = 0;                   // T5
    double swGrad = 0;                  // T6
    TDateTime preisDatum = zeroDate;    // T7
    TDateTime einbauDatum = zeroDate;   // T8
    TDateTime ausbauDatum = zeroDate;   // T9
    int klicks = 0;                     // T10
    double druckFlaeche = 0;            // T11
    double blackFlaeche = 0;            // T12
    double cyanFlaeche = 0;             // T13
    double yellowFlaeche = 0;           // T14
    double magentaFlaeche = 0;          // T15
    TText<50> bemerkung;                // T16
    double kalkPreis = 0;               // T17
    int kalkKapazitaet = 0;             // T18
};

struct TVBMRolle // consumable role, table L
{
    int id = 0;                 // L1
    TText<10> bezeichnung;      // L2
    bool toner = false;         // L3
    bool tinte = false;         // L4
    bool black = false;         // L5
    bool cyan = false;          // L6
    bool yellow = false;        // L7
    bool magenta = false;       // L8
    bool drum = false;          // L9
    bool heizung = false;       // L10
    bool sonstige = false;      // L11
};

struct TRouting // routing link between a printer and a user, table N
{
    int id = 0;                 // N1
    int printerId = 0;          // N2
    int userId = 0;             // N3
    double kostenLimit = 0;     // N4
    bool proSeite = false;      // N5
    int minSeiten = 0;          // N6
    int maxSeiten = 0;          // N7
};

// Entries 1 to 255 of an account's per-paper-size arrays; entry 0 is unused so
// that indices match the paper-size list positions.
inline constexpr int kontoFormatSlots = 255;
template <typename T>
using KontoFormatArray = std::array<T, kontoFormatSlots + 1>;

struct TKonto // cost account of one element, table A
{
    int id = 0;                         // A1
    int elementId = 0;                  // A2
    int kontoArt = 0;                   // A3
    TDateTime startDatum = zeroDate;    // A4
    double kosten = 0;                  // A5
    double flaeche = 0;                 // A6
    int seiten = 0;                     // A7
    double blackFlaeche = 0;            // A8
    double farbFlaeche = 0;             // A9
    QString formatListe;                // A10, unbounded
    KontoFormatArray<int> formatIds{};
    KontoFormatArray<QString> formatNamen{};
    KontoFormatArray<int> formatSeiten{};
};

struct TZAMInfo // database information, table I
{
    TText<50> datenbankTyp;     // I4
};
