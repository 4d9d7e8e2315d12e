/*
 * Translates between tree images and account kinds. The three printer images share one account
 * kind, so keepsAccount takes raw and normalised kinds alike.
 */
#include "data/ElementArt.h"

int elementArtNormalisieren(int kind)
{
    switch (kind) {
    case eaOutputVirtuell:
        return eaOutput;
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
        return eaPrinter;
    // Other values, eaKeine among them, pass unchanged.
    default:
        return kind;
    }
}

bool keepsAccount(int kind)
{
    switch (kind) {
    case eaPrinter:
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
    case eaUserGruppe:
    case eaUser:
    case eaStandort:
    case eaGebaeude:
    case eaRaum:
    case eaKostenstelle:
        return true;
    default:
        return false;
    }
}

int printerImage(bool virtuell, bool kostenRechnungBereit)
{
    if (virtuell)
        return eaPrinterVirtuell;
    return kostenRechnungBereit ? eaPrinterKostenRechnung : eaPrinter;
}
