#pragma once
// The smallest configuration asset (not a BaseConfig), and the smallest plain record.
namespace Zarvo {

struct _EmptyConfig {
    int configData = 0;
};

struct Empty {
    int emptyData = 0;
};

} // namespace Zarvo
