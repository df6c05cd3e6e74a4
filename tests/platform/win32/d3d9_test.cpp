// Direct3D 9 adapters as the driver configures them, and the default adapter without a GL context.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a test adapter for the simulated Direct3D 9 driver; the caller picks the description,
// width and format, and the rest is fixed. The tests install a list of adapters, create the
// IDirect3D9 object and compare its answers with what was put in. The list belongs to the process,
// so it has to be set before Direct3DCreate9 and put back afterwards. Other tests use the default
// adapter to check creation, reference counts and format numbers.
win32sim::D3dAdapter adapter(const std::string& description, UINT width, D3DFORMAT format) {
    win32sim::D3dAdapter a;
    a.description = description;
    a.driver = "testdisplay.dll";
    a.driverVersion = win32sim::makeDriverVersion(8, 17, 12, 6658);
    a.vendorId = 0x10de;
    a.width = width;
    a.height = 1200;
    a.refreshRate = 59;
    a.format = format;
    return a;
}

// The adapter list is the process's: each test leaves the default one.
class win32sim_Direct3D : public ::testing::Test {
  protected:
    // Runs even when an ASSERT has left the test early, so a configured list does not reach the
    // next test.
    void TearDown() override { win32sim::useDefaultD3dAdapters(); }
};

TEST_F(win32sim_Direct3D, ConfiguredAdaptersAreReportedOneByOne) {
    win32sim::setD3dAdapters(
        {adapter("First Head", 1920, D3DFMT_X8R8G8B8), adapter("Second Head", 1600, D3DFMT_A8B8G8R8)});
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(d3d->GetAdapterCount(), 2u);

    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "First Head");
    EXPECT_STREQ(id.Driver, "testdisplay.dll");
    // The version is four 16-bit parts, highest first: 8 and 17 fill HighPart, 12 and 6658 fill
    // LowPart.
    EXPECT_EQ(HIWORD(id.DriverVersion.HighPart), 8);
    EXPECT_EQ(LOWORD(id.DriverVersion.HighPart), 17);
    EXPECT_EQ(HIWORD(id.DriverVersion.LowPart), 12);
    EXPECT_EQ(LOWORD(id.DriverVersion.LowPart), 6658);
    EXPECT_EQ(id.VendorId, 0x10deu);

    D3DDISPLAYMODE mode;
    // Asks for the second adapter, whose width and format differ from the first one's, so a
    // mixed-up index would show.
    ASSERT_EQ(d3d->GetAdapterDisplayMode(1, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1600u);
    EXPECT_EQ(mode.Height, 1200u);
    EXPECT_EQ(mode.RefreshRate, 59u);
    EXPECT_EQ(mode.Format, D3DFMT_A8B8G8R8);

    // With two adapters the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(d3d->GetAdapterIdentifier(2, 0, &id), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->GetAdapterDisplayMode(2, &mode), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->Release(), 0u);
}

TEST_F(win32sim_Direct3D, AdapterPartsCanBeMadeUnreadable) {
    win32sim::D3dAdapter broken = adapter("Broken", 800, D3DFMT_R5G6B5);
    // Both failures are set on the adapter itself; the object is still created, and only the two
    // queries fail.
    broken.identifierFails = true;
    broken.displayModeFails = true;
    win32sim::setD3dAdapters({broken});
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DADAPTER_IDENTIFIER9 id;
    D3DDISPLAYMODE mode;
    EXPECT_TRUE(FAILED(d3d->GetAdapterIdentifier(0, 0, &id)));
    EXPECT_TRUE(FAILED(d3d->GetAdapterDisplayMode(0, &mode)));
    d3d->Release();
}

TEST_F(win32sim_Direct3D, NoAdaptersOrAWrongSdkVersionGiveNoObject) {
    // The default adapter is in place here, so the refusal comes from the version number alone.
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    win32sim::setD3dAdapters({});
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    // The same call succeeds with the default list back, which shows that the null above came from
    // the empty list.
    win32sim::useDefaultD3dAdapters();
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    d3d->Release();
}

TEST_F(win32sim_Direct3D, DefaultAdapterWithoutGlContextIsAPlainMesaOne) {
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(d3d->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_NE(std::string(id.Description).find("Mesa"), std::string::npos);
    D3DDISPLAYMODE mode;
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1024u);
    EXPECT_EQ(mode.Height, 768u);
    EXPECT_EQ(mode.RefreshRate, 60u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    d3d->Release();
}

TEST_F(win32sim_Direct3D, ReferenceCountingAndInterfaces) {
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    void* same = nullptr;
    ASSERT_EQ(d3d->QueryInterface(IID_IDirect3D9, &same), S_OK);
    EXPECT_EQ(same, static_cast<void*>(d3d));
    // One flipped bit is enough to make an interface id the object does not know.
    GUID other = IID_IDirect3D9;
    other.Data1 ^= 1;
    EXPECT_EQ(d3d->QueryInterface(other, &same), E_NOINTERFACE);
    // The pointer still held the object from the first query, so this shows that a failed query
    // clears it.
    EXPECT_EQ(same, nullptr);
    // Creation gives 1 and the successful query 2; the failed query adds nothing, so AddRef
    // answers 3. Three releases then bring it to 0.
    EXPECT_EQ(d3d->AddRef(), 3u);
    EXPECT_EQ(d3d->Release(), 2u);
    EXPECT_EQ(d3d->Release(), 1u);
    EXPECT_EQ(d3d->Release(), 0u);
}

TEST_F(win32sim_Direct3D, FormatNumbersAreTheRealOnes) {
    EXPECT_EQ(D3DFMT_R8G8B8, 20);
    EXPECT_EQ(D3DFMT_X8R8G8B8, 22);
    EXPECT_EQ(D3DFMT_A8B8G8R8, 32);
    EXPECT_EQ(D3DFMT_A2W10V10U10, 67);
    EXPECT_EQ(D3DFMT_D16, 80);
    EXPECT_EQ(D3DFMT_INDEX32, 102);
    EXPECT_EQ(DWORD(D3DFMT_DXT1), 0x31545844u);  // 'D','X','T','1' from the low byte up
    // Packed the same way: 'U' 0x55, 'Y' 0x59, 'V' 0x56, 'Y' 0x59 from the low byte up.
    EXPECT_EQ(DWORD(D3DFMT_UYVY), 0x59565955u);
    EXPECT_EQ(D3DFMT_FORCE_DWORD, 0x7fffffff);
}

}  // namespace
