// What a grid cell calls when its shown content is tapped (the search sets none).
#pragma once

class ICLickable {
public:
    virtual ~ICLickable() = default;
    virtual void onClick() = 0;
};
