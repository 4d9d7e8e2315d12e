/*
 * A plain value type without methods: its numbers start at 0 and its flags at false, so these
 * members hold defined values before a report fills them.
 */
#pragma once

#include "base/DateTime.h"
#include "base/TText.h"

#include <QString>

// One print job or printer detection as a client workstation reports it.
struct TZAMRecord
{
    TText<5> version;
    TText<50> macAdresse;
    TText<50> computerName;
    TText<40> userName;
    TText<50> betriebssystem;
    // Both times hold zeroDate until one is assigned, so code that reads a record has to expect it
    // here.
    TDateTime startZeit = zeroDate;
    TDateTime endZeit = zeroDate;
    TText<50> printerName;
    TText<200> anschlussReal;
    TText<70> anwendung;
    TText<100> dokumentName;
    int paperSizeId = 0;
    int papierSchacht = 0;
    bool farbDrucker = false;
    int seitenZahl = 0;
    int dokumentZahl = 0;
    TText<40> aufloesung;
    bool duplex = false;
    int gedruckteSeiten = 0;
    double cyanProzent = 0;
    double yellowProzent = 0;
    double magentaProzent = 0;
    double blackProzent = 0;
    // The one text kept as a QString; the others are TText with a size given in the type.
    QString meldungen;
    bool querFormat = false;
    TText<160> treiber;
    bool absteigend = false;
    bool sortiert = false;
    bool geheftet = false;
    TText<50> qualitaet;
    TText<50> druckerOrt;
    TText<20> treiberVersion;
    int papierHoehe = 0;
    int papierBreite = 0;
    TText<50> ipAdresse;
    TText<50> domaene;
    TText<50> arbeitsgruppe;
    TText<70> bemerkung;
    bool virtuell = false;
    TText<200> freigabe;
    TText<200> anschluss;
};
