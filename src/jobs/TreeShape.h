#pragma once

// The shape of the element tree: how it groups the organisation at its top
// (the items of Node1RadioGroup) and how it groups the devices of a location,
// building, room or cost centre (the items of Node2RadioGroup).
enum TopGrouping : int { topNone = 0, topLocations = 1, topCostCentres = 2, topUserGroups = 3 };
enum DeviceGrouping : int { devicesNone = 0, devicesPrinters = 1, devicesComputers = 2 };

struct TreeShape
{
    int top = topNone;
    int devices = devicesNone;
};

// The element of a tree node: the id of its text and its image index.
struct TreeElement
{
    int id = 0;
    int image = 0;
};
