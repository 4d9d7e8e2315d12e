#pragma once

// The kind of a tree element, held as the node's image index. Normalised
// (12 -> 0, 13 and 14 -> 2) it is an account's kind.
enum TElementArt : int {
    eaOutput = 0,
    eaComputer = 1,
    eaPrinter = 2,
    eaUserGruppe = 3,
    eaUser = 4,
    eaStandort = 5,
    eaGebaeude = 6,
    eaRaum = 7,
    eaKostenstelle = 8,
    eaOutputVirtuell = 12,
    eaPrinterVirtuell = 13,
    eaPrinterKostenRechnung = 14,
    eaKeine = 100,
};

// An element kind as an account kind: 12 counts as 0, 13 and 14 as 2.
int elementArtNormalisieren(int kind);
// Printers, user groups, users, locations, buildings, rooms and cost centres
// keep a cost account; outputs and computers do not.
bool keepsAccount(int kind);
// The image of a printer node: 13 for a virtual printer, else 14 when it is
// ready for cost calculation, else 2.
int printerImage(bool virtuell, bool kostenRechnungBereit);
